#pragma once
// Values that come from the build rather than from content (set in game/CMakeLists.txt).
#include <string>

namespace game {

// The identifier the crash reporter files reports under (cache setting PLUGLINE_CRASH_REPORTER_APP_ID).
std::string CrashReporterApplicationId();

}  // namespace game
