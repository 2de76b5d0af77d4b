#pragma once
// What the browser build needs from its page: saves kept in the browser's IndexedDB, notices shown on
// the page, and the WebGL context's loss and return.
#include <filesystem>
#include <string>

namespace engine::frontend::web {

// One line on the page above the game (a warning), or instead of it (`fatal`).
void ShowPageMessage(const std::string& text, bool fatal);

// The game's data directory, kept in IndexedDB (IDBFS). Begin() mounts it and starts reading what
// was saved; the store may be opened once Ready(). Writes are copied to IndexedDB by Sync(), which
// SyncIfChanged() calls when a file in the directory changed since the last copy; the page calls it
// too when it is hidden. Where IndexedDB is blocked or full the game goes on with what it has in
// memory and the page says so once.
class WebSaves {
public:
    static void Begin(const std::filesystem::path& directory);
    static bool Ready();
    static void SyncIfChanged();
    static void Sync();
};

// Watches the canvas's WebGL context: a lost context stops drawing and tells the player; when the
// browser gives it back the page is reloaded (saves flushed first), which rebuilds everything the GPU
// held. Drawing() is false while the context is gone.
void WatchGlContext();
bool Drawing();

}  // namespace engine::frontend::web
