#pragma once
// SDL_mixer's functions as the audio device uses them. On the desktop the library is opened when the
// device is, on the thread that opens it: the mixer and the libraries only it pulls in (sixteen,
// 2.8 MiB resident and about 9 ms to map at start) stay out of headless runs and off the first
// frame's path. In the browser the library is linked in.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine::frontend {

struct MixerLibrary {
    int(SDLCALL* Init)(int flags) = nullptr;
    void(SDLCALL* Quit)() = nullptr;
    int(SDLCALL* OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void(SDLCALL* CloseAudio)() = nullptr;
    int(SDLCALL* AllocateChannels)(int count) = nullptr;
    Mix_Chunk*(SDLCALL* LoadWAV)(const char* file) = nullptr;
    void(SDLCALL* FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int(SDLCALL* PlayChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int(SDLCALL* HaltChannel)(int channel) = nullptr;
    int(SDLCALL* Volume)(int channel, int volume) = nullptr;
    int(SDLCALL* Playing)(int channel) = nullptr;
};

// The library's functions, loaded once (the first call may come from any thread; later calls return
// the same table). Null when it cannot be loaded, with the reason in `error`.
const MixerLibrary* LoadMixerLibrary(std::string& error);

}  // namespace engine::frontend
