#pragma once
// A component that plays clips on the installed audio device: one main voice (Play, Stop, loop) plus
// any number of overlapping one-shots. `mute` and `volume` may be changed at any time, in code or by
// content; live voices follow at the end of the frame (at once through SetMute / SetVolume).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays `clip` from the start on the main voice (stopping what it played before).
    void Play();
    void Stop();
    // Plays a clip once over whatever else the source plays.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    bool IsPlaying() const;
    void SetMute(bool muted);
    void SetVolume(float value);

    // Pushes mute and volume to the live voices (the audio system calls it every frame).
    void Sync();
    // A new device was installed: a looping main voice goes on there (one-shots are dropped; they were
    // played on the old device).
    void MoveToNewDevice();

private:
    float EffectiveVolume(const AudioClip* c, float scale = 1.0f) const;
    AudioDevice::Voice _voice = AudioDevice::kNoVoice;
    struct OneShot {
        AudioDevice::Voice voice;
        const AudioClip* clip;
        float scale;
    };
    std::vector<OneShot> _oneShots;
    const AudioClip* _voiceClip = nullptr;
    float _syncedVolume = -1.0f;
};

}  // namespace engine
