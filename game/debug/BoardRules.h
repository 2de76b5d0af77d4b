#pragma once
// Content rules a board must keep before any search is worth running, each reported with its file, JSON
// place, board and field: speeds and switch periods that let the board be played and finish, lengths
// that are not negative, target colours that some mixing of the board's sources can give, and cables
// that start plugged at both ends within their length. Also the rules on the tuning the boards share.
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {
class ContentDatabase;
struct TemplateSpec;
}  // namespace engine

namespace game {

class ElectroColorsConfig;
class SegmentsConfig;
struct BoardModel;

// `expanded` is the board's expanded template; `model` the same board spawned.
std::vector<engine::ContentError> CheckBoardRules(const engine::TemplateSpec& expanded,
                                                  const BoardModel& model, const ElectroColorsConfig& colors,
                                                  const SegmentsConfig* segments);

// Rules on the shared tuning: cable length classes, the switch time, the check delay, and a glyph of
// its own for every colour of the palette (the colour-blind mode).
std::vector<engine::ContentError> CheckTuningRules(const engine::ContentDatabase& content);

}  // namespace game
