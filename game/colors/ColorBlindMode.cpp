#include "game/colors/ColorBlindMode.h"

#include "game/feedback/FeedbackSettings.h"

namespace game::color_blind {

bool IsOn() {
    return feedback_keys::ReadSwitch(kColorBlindMode, 0, "ColorBlindMode");
}

void Set(bool on) {
    feedback_keys::WriteSwitch(kColorBlindMode, on);
    ModeChanged.Raise(on);
}

}  // namespace game::color_blind
