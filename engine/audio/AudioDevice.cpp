/*
 * Keeps one process-wide device slot that is never empty, so Current() can return a reference
 * without a check. The null device answers later calls from the records its plays left behind.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// Built on first use, so a call made during static initialization still finds a device.
std::shared_ptr<AudioDevice>& Installed() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return *Installed();
}

// The slot gives up its hold on the old device, so don't keep a reference from Current() across
// this call.
void AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
    Installed() = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}

AudioDevice::Voice NullAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    _plays.push_back({clip.Id(), loop, volume, false});
    // Records are never erased, so ids stay valid: the first play returns 0, the third 2.
    return static_cast<Voice>(_plays.size() - 1);
}

void NullAudioDevice::Stop(Voice voice) {
    if (voice >= 0 && voice < static_cast<Voice>(_plays.size()))
        _plays[static_cast<std::size_t>(voice)].stopped = true;
}

void NullAudioDevice::SetVolume(Voice voice, float volume) {
    if (voice >= 0 && voice < static_cast<Voice>(_plays.size()))
        _plays[static_cast<std::size_t>(voice)].volume = volume;
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
    if (voice < 0 || voice >= static_cast<Voice>(_plays.size())) return false;
    const Record& r = _plays[static_cast<std::size_t>(voice)];
    return r.loop && !r.stopped;
}

void NullAudioDevice::StopAll() {
    for (Record& r : _plays) r.stopped = true;
}

}  // namespace engine
