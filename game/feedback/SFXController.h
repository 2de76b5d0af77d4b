#pragma once
// Interface taps (positive, negative, purchase) and the stage result sounds, played once each over
// whatever else its audio source is playing. Follows the stored sound-effects switch.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SegmentView;

class SFXConfig;

class SFXController : public engine::Component {
public:
    static inline engine::Event<bool> SoundEffectsEnabled;

    void OnCreate() override;
    void OnStart() override;

    void SfxToggled();
    void RefreshAudioSource();
    void OnButtonPositivePressed();
    void OnButtonNegativePressed();
    void OnButtonPurchasePressed();
    void OnStageFinished(int stageId, bool success);
    // A solved board gets its own short sound.
    void OnSegmentFinished(SegmentView* segment, int index);

    bool CanPlay() const { return _canPlay; }
    engine::AudioSource* Source() const { return _source.Get(); }

private:
    void PlayOnce(engine::AudioClip* clip);

    SFXConfig* _config = nullptr;
    engine::Ref<engine::AudioSource> _source;
    bool _canPlay = true;

    static const bool _registered;
};

}  // namespace game
