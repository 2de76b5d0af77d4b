#pragma once
// The vibration switch. Its first look follows the stored "HapticsEnabled", taken as on when absent on
// a device that can vibrate; each click flips it, stores it and tells the haptics.
#include "engine/core/Event.h"
#include "game/feedback/ui/IconToggle.h"

namespace game {

class ToggleHapticsButton : public IconToggle {
public:
    static inline engine::Event<bool> HapticsToggled;

    void OnCreate() override;
    void OnButtonClicked() override;

private:
    static const bool _registered;
};

}  // namespace game
