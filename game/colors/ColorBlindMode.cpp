/*
 * Keeps the switch in the stored settings alone; Set writes it before raising ModeChanged, so
 * handlers run after the store is updated.
 */
#include "game/colors/ColorBlindMode.h"

#include "game/core/StoredKeys.h"

namespace game::color_blind {

bool IsOn() {
    return stored_keys::ReadSwitch(kColorBlindMode, 0, "ColorBlindMode");
}

void Set(bool on) {
    stored_keys::WriteSwitch(kColorBlindMode, on);
    ModeChanged.Raise(on);
}

}  // namespace game::color_blind
