#pragma once
// The colour override: the stored settings may hold, under a colour's id, an index into the palette
// that replaces that colour (written by the debug panel).
#include <string_view>

namespace game {

class ElectroColorConfig;
class ElectroColorsConfig;

// The palette entry the stored settings put in place of `authored`, or `authored` itself when there
// is no override. An override that is not a palette index is ignored with one log line naming `owner`.
ElectroColorConfig* ApplyStoredColorOverride(const ElectroColorsConfig& palette, ElectroColorConfig* authored,
                                             std::string_view owner);

}  // namespace game
