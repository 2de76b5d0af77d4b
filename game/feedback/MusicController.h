#pragma once
// The background theme, looped from the first frame, and the short connect sound when a plug goes into
// a cable's socket while a stage runs. Both play on audio sources of the controller's own object (the
// first for the theme, the second for the effect) and both follow the stored music switch. A
// full-screen advert mutes them for as long as it plays.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class AttachementPoint;
class MusicConfig;

class MusicController : public engine::Component {
public:
    static inline engine::Event<bool> MusicEnabled;

    void OnCreate() override;
    void OnStart() override;

    void RefreshAudioSource();
    void MusicToggled();
    void EnableEffectSound(int /*stageId*/) { _canPlayEffect = true; }
    void DisableEffectSound(int /*stageId*/, bool /*success*/) { _canPlayEffect = false; }
    void PlayEffectSound(AttachementPoint* attachementPoint);
    void TempMute();
    void UnfreezeTempMute();

    bool CanPlay() const { return _canPlay; }
    bool CanPlayEffect() const { return _canPlayEffect; }
    engine::AudioSource* BgmSource() const { return _bgmSource.Get(); }
    engine::AudioSource* EffectSource() const { return _effectSource.Get(); }

private:
    // Full-screen adverts and interstitials may overlap: the music comes back after the last one.
    void OnAdvertOpened(std::string /*location*/) {
        if (_advertsUp++ == 0) TempMute();
    }
    void OnAdvertFinished(std::string /*location*/) {
        if (_advertsUp > 0 && --_advertsUp == 0) UnfreezeTempMute();
    }
    void SetMuted(bool muted);

    MusicConfig* _config = nullptr;
    engine::Ref<engine::AudioSource> _bgmSource;
    engine::Ref<engine::AudioSource> _effectSource;
    bool _canPlay = true;
    bool _canPlayEffect = false;
    int _advertsUp = 0;

    static const bool _registered;
};

}  // namespace game
