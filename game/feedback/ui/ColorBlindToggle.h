#pragma once
// The colour-blind switch of the settings window. Its first look follows the stored "ColorBlindMode"
// (off when absent); each click flips it and stores it, and the glyphs on screen follow at once.
#include "game/feedback/ui/IconToggle.h"

namespace game {

class ColorBlindToggle : public IconToggle {
public:
    void OnCreate() override;
    void OnButtonClicked() override;

private:
    void OnModeChanged(bool on);

    static const bool _registered;
};

}  // namespace game
