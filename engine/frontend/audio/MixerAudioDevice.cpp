#ifdef PLUGLINE_HAVE_MIXER
#include "engine/frontend/audio/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/frontend/audio/MixerLibrary.h"

namespace engine::frontend {
namespace {
constexpr int kChannels = 32;
// The game's clips are all mono at 22050 Hz. Mixing at their rate makes loading one a plain copy to
// two channels: at 44100 Hz every clip went through the resampler on first play (10 ms for the 4.8 s
// of music, in the first board frame, against under 1 ms now) and was kept at twice the size. Half
// the samples per buffer keep the same 23 ms from a tap to its sound.
constexpr int kMixRate = 22050;
constexpr int kMixBufferSamples = 512;

// ALSA prints its own complaints to stderr when there is no sound card; the reason also reaches SDL's
// error text, which is logged once, so the library's lines are held back while the device opens.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        _saved = dup(2);
        // Only the library's lines: the game's own keep reaching the console meanwhile.
        if (_saved >= 0) Log::SetConsoleDescriptor(_saved);
        const int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, 2);
            Log::SetConsoleDescriptor(-1);
            close(_saved);
        }
    }

private:
    int _saved = -1;
};

bool OpenMixer(const MixerLibrary& mix) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mix.OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, 2, kMixBufferSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudioDevice::MixerAudioDevice(const MixerLibrary& mix, std::filesystem::path contentRoot,
                                   std::string driver)
    : _mix(mix),
      _root(std::move(contentRoot)),
      _driver(std::move(driver)),
      _channelVoice(kChannels, kNoVoice) {}

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::filesystem::path contentRoot) {
    Opening opening = OpenQuietly(std::move(contentRoot));
    if (!opening.message.empty()) Log::Write(opening.level, opening.message);
    return opening.device;
}

MixerAudioDevice::Opening MixerAudioDevice::OpenQuietly(std::filesystem::path contentRoot) {
    Opening opening;
    std::string unloadable;
    const MixerLibrary* mix = LoadMixerLibrary(unloadable);
    if (!mix) {
        opening.level = LogLevel::Error;
        opening.message = "audio: " + unloadable + "; playing silently";
        return opening;
    }
    mix->Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (!OpenMixer(*mix)) {
        const std::string reason = SDL_GetError();
        // No sound card (a server, a container): the dummy driver takes the same calls and plays silence.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenMixer(*mix)) {
            opening.level = LogLevel::Error;
            opening.message =
                "audio: cannot open any audio device (" + reason + "; dummy: " + SDL_GetError() + ")";
            return opening;
        }
        opening.message = "audio: no sound device (" + reason + "); playing silently";
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    mix->AllocateChannels(kChannels);
    opening.device = std::shared_ptr<MixerAudioDevice>(
        new MixerAudioDevice(*mix, std::move(contentRoot), driver ? driver : "?"));
    return opening;
}

MixerAudioDevice::~MixerAudioDevice() {
    _mix.HaltChannel(-1);
    for (auto& [file, chunk] : _chunks) _mix.FreeChunk(chunk);
    _mix.CloseAudio();
    _mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::Load(const AudioClip& clip) {
    auto it = _chunks.find(clip.file);
    if (it != _chunks.end()) return it->second;
    if (_failed.count(clip.file)) return nullptr;
    const std::filesystem::path path = _root / clip.file;
    Mix_Chunk* chunk = clip.file.empty() ? nullptr : _mix.LoadWAV(path.string().c_str());
    if (!chunk) {
        Log::Warning(
            "audio: clip \"" + clip.Id() + "\" cannot be played: " +
            (clip.file.empty() ? std::string("it names no file") : path.string() + ": " + SDL_GetError()));
        _failed.insert(clip.file);
        return nullptr;
    }
    _chunks.emplace(clip.file, chunk);
    return chunk;
}

int MixerAudioDevice::ChannelOf(Voice voice) const {
    if (voice == kNoVoice) return -1;
    for (int c = 0; c < static_cast<int>(_channelVoice.size()); ++c)
        if (_channelVoice[static_cast<std::size_t>(c)] == voice) return c;
    return -1;
}

AudioDevice::Voice MixerAudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return kNoVoice;
    const int channel = _mix.PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return kNoVoice;  // every channel busy: this sound is dropped
    if (channel >= static_cast<int>(_channelVoice.size()))
        _channelVoice.resize(static_cast<std::size_t>(channel) + 1, kNoVoice);
    _mix.Volume(channel, MixVolume(volume));
    const Voice voice = _nextVoice++;
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void MixerAudioDevice::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    _mix.HaltChannel(channel);
    _channelVoice[static_cast<std::size_t>(channel)] = kNoVoice;
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) _mix.Volume(channel, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && _mix.Playing(channel) != 0;
}

void MixerAudioDevice::StopAll() {
    _mix.HaltChannel(-1);
    std::fill(_channelVoice.begin(), _channelVoice.end(), kNoVoice);
}

}  // namespace engine::frontend
#endif  // PLUGLINE_HAVE_MIXER
