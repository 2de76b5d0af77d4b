/*
 * Connects the music and sound-effects icons to the events by which their controllers report the
 * state.
 */
#include "game/feedback/ui/MusicEnabledToggle.h"

#include "engine/content/TypeRegistry.h"
#include "game/feedback/MusicController.h"
#include "game/feedback/SFXController.h"

namespace game {

void MusicEnabledToggle::OnCreate() {
    // The base connects the button first; without this call a click would raise nothing.
    IconToggle::OnCreate();
    MusicController::MusicEnabled.Add(this, &MusicEnabledToggle::OnMusicEnabled);
}

void SFXEnabledToggle::OnCreate() {
    IconToggle::OnCreate();
    SFXController::SoundEffectsEnabled.Add(this, &SFXEnabledToggle::OnSoundEffectsEnabled);
}

// Extends names IconToggle, whose registration holds the image and sprite fields used by both
// toggles.
const bool MusicEnabledToggle::_registered = [] {
    engine::RegisterComponent<MusicEnabledToggle>("MusicEnabledToggle").Extends<IconToggle>();
    return true;
}();

const bool SFXEnabledToggle::_registered = [] {
    engine::RegisterComponent<SFXEnabledToggle>("SFXEnabledToggle").Extends<IconToggle>();
    return true;
}();

}  // namespace game
