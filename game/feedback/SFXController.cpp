/*
 * Plays one-shot sounds on a single audio source in answer to button, segment and stage events.
 * OnCreate finds the source, reads the stored switch and joins the events; OnStart then applies
 * the switch. The handlers choose a clip from the config and hand it to PlayOnce. The switch works
 * through the mute on the source, so the handlers themselves do not test `_canPlay`.
 */
#include "game/feedback/SFXController.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/feedback/FeedbackConfigs.h"
#include "game/feedback/FeedbackSettings.h"
#include "game/feedback/ui/MusicEnabledToggle.h"
#include "game/feedback/ui/SFXButton.h"

namespace game {

void SFXController::OnCreate() {
    // Without a source the handlers still run, but PlayOnce and the mute do nothing.
    _source = GetGameObject().GetComponent<engine::AudioSource>();
    if (!_source)
        engine::Log::Error("SFXController " + GetGameObject().Path() +
                           ": no AudioSource on its object; it stays silent");
    // With nothing stored the default of 1 leaves sound effects on.
    _canPlay = stored_keys::ReadSwitch(feedback_keys::kSfxEnabled, 1, "SFXController");

    // Nothing else would reach these handlers: the buttons and the stage flow only raise events.
    SFXEnabledToggle::SfxToggled.Add(this, &SFXController::SfxToggled);
    SFXButton::RequestPositiveSoundEffect.Add(this, &SFXController::OnButtonPositivePressed);
    SFXButton::RequestNegativeSoundEffect.Add(this, &SFXController::OnButtonNegativePressed);
    SFXButton::RequestPurchaseSoundEffect.Add(this, &SFXController::OnButtonPurchasePressed);
    StagesControllerEvents::StageFinished.Add(this, &SFXController::OnStageFinished);
    SegmentsControllerEvents::SegmentFinished.Add(this, &SFXController::OnSegmentFinished);
}

void SFXController::OnStart() {
    // The stored switch reaches the source and the settings icon before anything can play.
    RefreshAudioSource();
}

// Takes no value from the button: the state kept here is the one that flips, is stored and is then
// reported back to the icon.
void SFXController::SfxToggled() {
    _canPlay = !_canPlay;
    stored_keys::WriteSwitch(feedback_keys::kSfxEnabled, _canPlay);
    RefreshAudioSource();
    SoundEffectsEnabled.Raise(_canPlay);
}

// The state is reported even when there is no source, so the icon still matches the switch.
void SFXController::RefreshAudioSource() {
    if (engine::AudioSource* source = _source.Get()) source->SetMute(!_canPlay);
    SoundEffectsEnabled.Raise(_canPlay);
}

// PlayOneShot takes the clip as an argument, so the source's own clip is never replaced and one
// source serves every sound here.
void SFXController::PlayOnce(engine::AudioClip* clip) {
    if (engine::AudioSource* source = _source.Get()) source->PlayOneShot(clip);
}

void SFXController::OnButtonPositivePressed() {
    PlayOnce(_config->tapPositive);
}

void SFXController::OnButtonNegativePressed() {
    PlayOnce(_config->tapNegative);
}

void SFXController::OnButtonPurchasePressed() {
    PlayOnce(_config->tapPurchase);
}

void SFXController::OnSegmentFinished(SegmentView*, int) {
    // The clip is optional: left null, a solved segment is silent.
    if (_config && _config->segmentSuccess) PlayOnce(_config->segmentSuccess);
}

void SFXController::OnStageFinished(int, bool success) {
    // Unlike the haptics, both results have a sound, chosen by `success`.
    PlayOnce(success ? _config->stageSuccess : _config->stageFailure);
}

const bool SFXController::_registered = [] {
    engine::RegisterComponent<SFXController>("SFXController").Inject(&SFXController::_config, "_config");
    return true;
}();

}  // namespace game
