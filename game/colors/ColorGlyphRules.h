#pragma once
// What the colour-blind mode needs of the palette: every colour has a glyph decal (a material with a
// picture) and a glyph sprite, and no two colours share a picture, so every colour can be told from
// every other by its symbol alone. One message per fault, naming the colour and the field.
#include <vector>

#include "engine/content/ContentError.h"

namespace game {

class ElectroColorsConfig;

std::vector<engine::ContentError> CheckColorGlyphs(const ElectroColorsConfig& palette);

}  // namespace game
