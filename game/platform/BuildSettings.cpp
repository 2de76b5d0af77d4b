/*
 * Returns the identifier compiled in as a macro; without that macro the build stops.
 */
#include "game/platform/BuildSettings.h"

#ifndef PLUGLINE_CRASH_REPORTER_APP_ID
#error "PLUGLINE_CRASH_REPORTER_APP_ID must be defined by the build"
#endif

namespace game {

std::string CrashReporterApplicationId() {
    return PLUGLINE_CRASH_REPORTER_APP_ID;
}

}  // namespace game
