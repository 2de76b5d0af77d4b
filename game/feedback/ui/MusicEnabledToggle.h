#pragma once
// The music switch. A click only asks the music controller to flip; the icon follows what the
// controller reports, so it cannot drift from the music itself.
#include "engine/core/Event.h"
#include "game/feedback/ui/IconToggle.h"

namespace game {

class MusicEnabledToggle : public IconToggle {
public:
    static inline engine::Event<> MusicToggle;

    void OnCreate() override;
    void OnButtonClicked() override { MusicToggle.Raise(); }
    void OnMusicEnabled(bool enabled) { ShowState(enabled); }

private:
    static const bool _registered;
};

// The sound-effects switch, the same way round with the effects controller.
class SFXEnabledToggle : public IconToggle {
public:
    static inline engine::Event<> SfxToggled;

    void OnCreate() override;
    void OnButtonClicked() override { SfxToggled.Raise(); }
    void OnSoundEffectsEnabled(bool enabled) { ShowState(enabled); }

private:
    static const bool _registered;
};

}  // namespace game
