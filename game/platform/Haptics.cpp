/*
 * Gives out the haptics layer in use and implements the local one, which records patterns instead
 * of vibrating.
 */
#include "game/platform/Haptics.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {
// A static inside a function is set up on first call, so this also works during the start-up of
// other files. The reference lets SetCurrent write through it.
Haptics*& Installed() {
    static Haptics* installed = nullptr;
    return installed;
}
}  // namespace

std::string_view HapticTypeName(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return "Selection";
        case HapticTypes::Success:
            return "Success";
        case HapticTypes::Warning:
            return "Warning";
        case HapticTypes::Failure:
            return "Failure";
        case HapticTypes::LightImpact:
            return "LightImpact";
        case HapticTypes::MediumImpact:
            return "MediumImpact";
        case HapticTypes::HeavyImpact:
            return "HeavyImpact";
        case HapticTypes::None:
            return "None";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "?";
}

Haptics& Haptics::Current() {
    if (Haptics* haptics = Installed()) return *haptics;
    // Built on the first call that finds nothing installed, and the same object on later ones.
    static LocalHaptics local;
    return local;
}

void Haptics::SetCurrent(Haptics* haptics) {
    Installed() = haptics;
}

void LocalHaptics::Play(HapticTypes type) {
    if (!_announced) {
        engine::Log::Info("haptics: no vibration motor on this machine; patterns are recorded (first: " +
                          std::string(HapticTypeName(type)) + ")");
        _announced = true;
    }
    _plays.push_back(type);
    // The 257th pattern pushes out the oldest one.
    if (_plays.size() > kMaxPlays) _plays.pop_front();
}

}  // namespace game
