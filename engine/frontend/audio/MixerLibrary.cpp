/*
 * Fills one table of SDL_mixer function pointers and hands it to whoever opens the sound. In the
 * browser the pointers are the linked functions; elsewhere the library is opened by name and each
 * function is looked up in it. Whichever way is compiled in runs once, and the table, the success
 * flag and the reason for a failure live in statics that later callers read.
 */
#ifdef PLUGLINE_HAVE_MIXER
#include "engine/frontend/audio/MixerLibrary.h"

#include <SDL2/SDL.h>

#include <mutex>

namespace engine::frontend {
namespace {

#ifdef __EMSCRIPTEN__
MixerLibrary Linked() {
    MixerLibrary mixer;
    mixer.Init = &Mix_Init;
    mixer.Quit = &Mix_Quit;
    mixer.OpenAudio = &Mix_OpenAudio;
    mixer.CloseAudio = &Mix_CloseAudio;
    mixer.AllocateChannels = &Mix_AllocateChannels;
    mixer.LoadWAV = &Mix_LoadWAV;
    mixer.FreeChunk = &Mix_FreeChunk;
    mixer.PlayChannel = &Mix_PlayChannel;
    mixer.HaltChannel = &Mix_HaltChannel;
    mixer.Volume = &Mix_Volume;
    mixer.Playing = &Mix_Playing;
    return mixer;
}
#else
// The name the library's runtime package installs it under, then the development link's.
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

// Stores the address found, null when the library lacks the name. Only the first name not found
// goes into `missing`, so that is the one the error message gives.
template <class F>
bool Bind(void* library, const char* name, F& function, std::string& missing) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

bool Opened(MixerLibrary& mixer, std::string& error) {
    void* library = nullptr;
    std::string tried;
    for (const char* name : kLibraryNames) {
        library = SDL_LoadObject(name);
        if (library) break;
        tried += (tried.empty() ? "" : "; ") + std::string(SDL_GetError());
    }
    if (!library) {
        error = "SDL_mixer cannot be loaded (" + tried + ")";
        return false;
    }
    // Kept loaded for the rest of the run: the decoders it brought in are not made to be unloaded.
    std::string missing;
    bool all = Bind(library, "Mix_Init", mixer.Init, missing);
    // `&& all` stands last so that each lookup runs even after one has failed; put first, it would
    // skip the rest and leave their pointers null.
    all = Bind(library, "Mix_Quit", mixer.Quit, missing) && all;
    all = Bind(library, "Mix_OpenAudio", mixer.OpenAudio, missing) && all;
    all = Bind(library, "Mix_CloseAudio", mixer.CloseAudio, missing) && all;
    all = Bind(library, "Mix_AllocateChannels", mixer.AllocateChannels, missing) && all;
    all = Bind(library, "Mix_LoadWAV", mixer.LoadWAV, missing) && all;
    all = Bind(library, "Mix_FreeChunk", mixer.FreeChunk, missing) && all;
    all = Bind(library, "Mix_PlayChannel", mixer.PlayChannel, missing) && all;
    all = Bind(library, "Mix_HaltChannel", mixer.HaltChannel, missing) && all;
    all = Bind(library, "Mix_Volume", mixer.Volume, missing) && all;
    all = Bind(library, "Mix_Playing", mixer.Playing, missing) && all;
    if (!all) error = "SDL_mixer is too old: it has no " + missing;
    return all;
}
#endif

}  // namespace

const MixerLibrary* LoadMixerLibrary(std::string& error) {
    static std::once_flag once;
    static MixerLibrary mixer;
    static bool ready = false;
    static std::string why;
#ifdef __EMSCRIPTEN__
    std::call_once(once, [] {
        mixer = Linked();
        ready = true;
    });
#else
    // Threads that arrive during the first load wait here, so they read `ready` and `why`
    // complete. A failed load is remembered too: later callers get the same reason without another
    // try.
    std::call_once(once, [] { ready = Opened(mixer, why); });
#endif
    if (!ready) error = why;
    return ready ? &mixer : nullptr;
}

}  // namespace engine::frontend
#endif  // PLUGLINE_HAVE_MIXER
