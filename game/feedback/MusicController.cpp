/*
 * Drives two audio sources, one for the looped theme and one for the connect effect. OnCreate
 * finds the sources, reads the stored switch and joins the events; OnStart gives the sources their
 * clips and reports the switch through MusicEnabled. The player's choice lives in `_canPlay`,
 * while adverts change only the mute on the sources and leave that choice alone.
 */
#include "game/feedback/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/AttachementPointEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/feedback/FeedbackConfigs.h"
#include "game/feedback/FeedbackSettings.h"
#include "game/feedback/ui/MusicEnabledToggle.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void MusicController::OnCreate() {
    // The order of the AudioSource components matters: the first becomes the theme, the second the
    // effect. With fewer than two an error is logged, and later code skips the source that is
    // absent.
    const std::vector<engine::AudioSource*> sources = GetGameObject().GetComponents<engine::AudioSource>();
    if (!sources.empty()) _bgmSource = sources[0];
    if (sources.size() > 1) _effectSource = sources[1];
    if (sources.size() < 2)
        engine::Log::Error("MusicController " + GetGameObject().Path() +
                           ": needs two AudioSources on its object (theme, effect), found " +
                           std::to_string(sources.size()));
    // With nothing stored the default of 1 leaves music on.
    _canPlay = stored_keys::ReadSwitch(feedback_keys::kMusicEnabled, 1, "MusicController");

    MusicEnabledToggle::MusicToggle.Add(this, &MusicController::MusicToggled);
    StagesControllerEvents::StageStarted.Add(this, &MusicController::EnableEffectSound);
    StagesControllerEvents::StageFinished.Add(this, &MusicController::DisableEffectSound);
    AttachementPointEvents::Attached.Add(this, &MusicController::PlayEffectSound);
    // Both kinds of advert feed one counter. If an interstitial opens over an advert the count
    // goes 0, 1, 2; the first close brings it to 1 and changes nothing, and the second brings it
    // to 0 and lifts the mute.
    PublisherBridge::AdvertOpened.Add(this, &MusicController::OnAdvertOpened);
    PublisherBridge::AdvertFinished.Add(this, &MusicController::OnAdvertFinished);
    AdvertisingService::InterstitialShown.Add(this, &MusicController::OnAdvertOpened);
    AdvertisingService::InterstitialClosed.Add(this, &MusicController::OnAdvertFinished);
}

void MusicController::OnStart() {
    if (engine::AudioSource* bgm = _bgmSource.Get()) {
        bgm->clip = _config->theme;
        bgm->loop = true;
        bgm->mute = !_canPlay;  // a muted start is silent from its first sample
        bgm->Play();
    }
    if (engine::AudioSource* effect = _effectSource.Get()) {
        // The clip is set once here, so PlayEffectSound only has to start the source.
        effect->clip = _config->connectEffect;
        effect->loop = false;
    }
    // Mutes the effect source as well, and gives the toggles that have joined by now their first
    // state.
    RefreshAudioSource();
}

void MusicController::SetMuted(bool muted) {
    if (engine::AudioSource* bgm = _bgmSource.Get()) bgm->SetMute(muted);
    if (engine::AudioSource* effect = _effectSource.Get()) effect->SetMute(muted);
}

void MusicController::RefreshAudioSource() {
    SetMuted(!_canPlay);
    MusicEnabled.Raise(_canPlay);
}

void MusicController::MusicToggled() {
    _canPlay = !_canPlay;
    stored_keys::WriteSwitch(feedback_keys::kMusicEnabled, _canPlay);
    RefreshAudioSource();
    MusicEnabled.Raise(_canPlay);
}

void MusicController::PlayEffectSound(AttachementPoint* attachementPoint) {
    // Attached is raised for other kinds of attachment point too; only the cable's own sounds, and
    // only between a stage's start and its finish.
    if (!_canPlayEffect || !attachementPoint || attachementPoint->type != AttachementPointType::Cable) return;
    if (engine::AudioSource* effect = _effectSource.Get()) effect->Play();
}

// Raises no event and stores nothing, so the settings icon keeps showing the player's choice
// during an advert.
void MusicController::TempMute() {
    if (_canPlay) SetMuted(true);
}

// With the switch off the sources stay muted after the advert.
void MusicController::UnfreezeTempMute() {
    if (_canPlay) SetMuted(false);
}

const bool MusicController::_registered = [] {
    engine::RegisterComponent<MusicController>("MusicController")
        .Inject(&MusicController::_config, "_config");
    return true;
}();

}  // namespace game
