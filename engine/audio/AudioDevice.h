#pragma once
// Where sounds go. Sources talk to the installed device: the window front end installs an SDL_mixer
// device; headless runs and tests keep the null device, which plays nothing and remembers what it was
// asked to play.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    using Voice = std::int64_t;
    static constexpr Voice kNoVoice = -1;

    virtual ~AudioDevice() = default;
    virtual std::string Name() const = 0;
    // Starts the clip; kNoVoice when it cannot be played (the device says why, once per clip).
    virtual Voice Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    // 0 silences the voice without stopping it (mute keeps its place in the music).
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void StopAll() = 0;

    static AudioDevice& Current();
    // Installs a device; null puts the null device back.
    static void Install(std::shared_ptr<AudioDevice> device);
};

// Plays nothing. Looping voices count as playing until stopped; a clip played once is over at once,
// since nothing can be heard and nothing should wait on it.
class NullAudioDevice final : public AudioDevice {
public:
    struct Record {
        std::string clip;
        bool loop = false;
        float volume = 1.0f;
        bool stopped = false;
    };

    std::string Name() const override { return "null"; }
    Voice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void StopAll() override;

    // Every play since the device was made, in order; the voice id is the index.
    const std::vector<Record>& Plays() const { return _plays; }

private:
    std::vector<Record> _plays;
};

}  // namespace engine
