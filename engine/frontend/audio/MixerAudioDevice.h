#pragma once
// The audio device of the window front end: SDL_mixer, one mixer channel per voice, clips decoded on
// first play and kept. With no sound card it opens SDL's dummy driver instead (one log line) and the
// game runs silent with the same calls. The library itself is loaded when the device first opens.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

struct Mix_Chunk;

namespace engine::frontend {

struct MixerLibrary;

class MixerAudioDevice final : public AudioDevice {
public:
    ~MixerAudioDevice() override;
    // Opens the device; null only when even the dummy driver cannot be opened (logged).
    static std::shared_ptr<MixerAudioDevice> Open(std::filesystem::path contentRoot);
    // The same without logging, for a thread other than the game's: what would have been logged is
    // handed back in `message` (empty when there is nothing to say) with its level.
    struct Opening {
        std::shared_ptr<MixerAudioDevice> device;
        LogLevel level = LogLevel::Info;
        std::string message;
    };
    static Opening OpenQuietly(std::filesystem::path contentRoot);

    std::string Name() const override { return "SDL_mixer (" + _driver + ")"; }
    Voice Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void StopAll() override;

    const std::string& Driver() const { return _driver; }
    bool Silent() const { return _driver == "dummy"; }

private:
    MixerAudioDevice(const MixerLibrary& mix, std::filesystem::path contentRoot, std::string driver);
    Mix_Chunk* Load(const AudioClip& clip);
    int ChannelOf(Voice voice) const;

    const MixerLibrary& _mix;
    std::filesystem::path _root;
    std::string _driver;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;
    std::set<std::string, std::less<>> _failed;
    std::vector<Voice> _channelVoice;  // the voice each channel plays, kNoVoice when free
    Voice _nextVoice = 1;
};

}  // namespace engine::frontend
