#pragma once
// The colour-blind mode: while it is on, every colour also shows its glyph (a small symbol drawn per
// colour in the palette's content) on source and target boxes, cable plugs and the mixing hint, so a
// board can be solved without telling hues apart. Stored as "ColorBlindMode" (1 on, absent or 0 off);
// a change is told to everything on screen at once.
#include <string_view>

#include "engine/core/Event.h"

namespace game::color_blind {

inline constexpr std::string_view kColorBlindMode = "ColorBlindMode";

// Raised with the new state after every Set.
inline engine::Event<bool> ModeChanged;

bool IsOn();
void Set(bool on);

}  // namespace game::color_blind
