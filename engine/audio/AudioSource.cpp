/*
 * Plays a component's main clip and its overlapping one-shots on the current device. Each source
 * joins its world's AudioSystem on creation, and the system syncs volumes at frame end, so a field
 * written directly is heard then, while the setters push it at once. The clip a voice started with
 * is remembered apart from the clip field, so reassigning that field leaves the playing sound and
 * its volume alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void AudioSource::OnCreate() {
    GetWorld().EnsureSystem<AudioSystem>().Add(this);
}

void AudioSource::OnStart() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // Stop() ends only the main voice, so one-shots outlast a disable and are cut off here.
    for (const OneShot& shot : _oneShots) AudioDevice::Current().Stop(shot.voice);
    _oneShots.clear();
    // The system holds raw pointers, so the source must leave its list before it is gone.
    if (auto* system = GetWorld().GetSystem<AudioSystem>()) system->Remove(this);
}

float AudioSource::EffectiveVolume(const AudioClip* c, float scale) const {
    if (mute) return 0.0f;
    // Source volume 0.5, scale 1 and clip volume 0.8 give 0.4; products above 1 are capped.
    return std::clamp(volume * scale * (c ? c->volume : 1.0f), 0.0f, 1.0f);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    _voiceClip = clip;
    _syncedVolume = EffectiveVolume(clip);
    _voice = AudioDevice::Current().Play(*clip, loop, _syncedVolume);
}

void AudioSource::Stop() {
    if (_voice != AudioDevice::kNoVoice) AudioDevice::Current().Stop(_voice);
    _voice = AudioDevice::kNoVoice;
    _voiceClip = nullptr;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    // Finished voices are dropped first, so the list doesn't grow with every shot played.
    std::erase_if(_oneShots, [](const OneShot& s) { return !AudioDevice::Current().IsPlaying(s.voice); });
    const AudioDevice::Voice voice =
        AudioDevice::Current().Play(*oneShot, false, EffectiveVolume(oneShot, volumeScale));
    if (voice != AudioDevice::kNoVoice) _oneShots.push_back({voice, oneShot, volumeScale});
}

bool AudioSource::IsPlaying() const {
    return _voice != AudioDevice::kNoVoice && AudioDevice::Current().IsPlaying(_voice);
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    Sync();
}

void AudioSource::SetVolume(float value) {
    volume = value;
    Sync();
}

void AudioSource::Sync() {
    AudioDevice& device = AudioDevice::Current();
    if (_voice != AudioDevice::kNoVoice) {
        const float v = EffectiveVolume(_voiceClip);
        // The main voice reaches the device only when its volume changed; one-shots are sent on
        // each sync.
        if (v != _syncedVolume) {
            device.SetVolume(_voice, v);
            _syncedVolume = v;
        }
    }
    std::erase_if(_oneShots, [&](const OneShot& s) { return !device.IsPlaying(s.voice); });
    for (const OneShot& shot : _oneShots)
        device.SetVolume(shot.voice, EffectiveVolume(shot.clip, shot.scale));
}

// Runs after the new device is installed. Old voice ids are forgotten without a Stop, since on the
// new device they could name other sounds. Only a looping main clip is started again, at its last
// synced volume.
void AudioSource::MoveToNewDevice() {
    _oneShots.clear();
    const bool keep = _voice != AudioDevice::kNoVoice && _voiceClip && loop;
    _voice = AudioDevice::kNoVoice;
    if (keep)
        _voice = AudioDevice::Current().Play(*_voiceClip, loop, _syncedVolume);
    else
        _voiceClip = nullptr;
}

void AudioSystem::DeviceChanged() {
    for (AudioSource* source : _sources) source->MoveToNewDevice();
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase(_sources, source);
}

void AudioSystem::OnFrameEnd() {
    for (AudioSource* source : _sources) source->Sync();
}

void AudioSystem::OnClear() {}

static const auto clipRegistration =
    RegisterAsset<AudioClip>("AudioClip").Field("file", &AudioClip::file).Field("volume", &AudioClip::volume);

static const auto registration = RegisterComponent<AudioSource>("AudioSource")
                                     .Field("clip", &AudioSource::clip)
                                     .Field("volume", &AudioSource::volume)
                                     .Field("loop", &AudioSource::loop)
                                     .Field("mute", &AudioSource::mute)
                                     .Field("playOnAwake", &AudioSource::playOnAwake);

}  // namespace engine
