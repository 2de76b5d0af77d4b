#pragma once
// Keeps the World's audio sources in step with the device: mute and volume changes made during a frame
// reach the live voices at its end. Made on first use by the first AudioSource.
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
public:
    explicit AudioSystem(World& /*world*/) {}
    void Add(AudioSource* source) { _sources.push_back(source); }
    void Remove(AudioSource* source);
    // After AudioDevice::Install: looping sources go on playing on the new device.
    void DeviceChanged();
    void OnFrameEnd() override;
    void OnClear() override;

private:
    std::vector<AudioSource*> _sources;  // each takes itself out before it goes
};

}  // namespace engine
