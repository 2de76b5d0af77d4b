/*
 * Ties the running game to its page: saves mirrored into IndexedDB, messages, and the drawing flag
 * that a lost WebGL context clears. Calls go out to page functions through EM_ASM and come back
 * through the exported plugline_ functions. Begin must come first; once the page reports the saves
 * loaded, SyncIfChanged starts comparing the directory's signature with the last one and asks for
 * a copy when they differ. All state is global, so there is one save directory per page.
 */
#include "engine/frontend/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine::frontend::web {

namespace {

bool g_savesReady = false;
// Nothing here sets it back to true: after a loss, drawing resumes through the page reload, which
// starts the program afresh.
bool g_drawing = true;
std::string g_directory;
// Sizes and times of the files last copied to IndexedDB.
std::string g_lastSignature;

// Only regular files directly in the directory count, and only their metadata is read. A missing
// directory gives an empty string, because the error_code overload yields an end iterator instead
// of throwing.
std::string Signature(const std::filesystem::path& directory) {
    std::string signature;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (!entry.is_regular_file(error)) continue;
        const auto time = std::filesystem::last_write_time(entry.path(), error).time_since_epoch().count();
        signature += entry.path().filename().string() + ":" + std::to_string(entry.file_size(error)) + ":" +
                     std::to_string(static_cast<long long>(time)) + ";";
    }
    return signature;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    g_drawing = false;
    ShowPageMessage("The graphics were lost; waiting for the browser to give them back.", false);
    return EM_TRUE;  // prevents the default, which would never restore it
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    ShowPageMessage(
        "The graphics are back; the page reloads with the saved progress (a board in play starts again).",
        false);
    WebSaves::Sync();
    // Every texture, buffer and program is gone with the old context: a fresh start rebuilds them from
    // the saved game once the copy to IndexedDB is done.
    EM_ASM({ Module.pluglineAfterSync(function() { location.reload(); }); });
    return EM_TRUE;
}

}  // namespace

void ShowPageMessage(const std::string& text, bool fatal) {
    if (fatal)
        Log::Error(text);
    else
        Log::Warning(text);
    EM_ASM(
        {
            if (Module.pluglineMessage) Module.pluglineMessage(UTF8ToString($0), !!$1);
        },
        text.c_str(), fatal);
}

extern "C" EMSCRIPTEN_KEEPALIVE void plugline_saves_loaded(int ok) {
    // Set even when loading failed, so a game waiting on Ready() can start without stored saves.
    g_savesReady = true;
    if (!ok)
        ShowPageMessage(
            "This browser does not let the game keep its progress (storage is blocked); "
            "playing without saving.",
            false);
    // The baseline is taken after loading, so files that just came from storage are not seen as
    // changes and copied back.
    g_lastSignature = Signature(g_directory);
}

extern "C" EMSCRIPTEN_KEEPALIVE void plugline_saves_failed() {
    ShowPageMessage(
        "Progress could not be saved in this browser (storage is full or blocked); it is kept "
        "while the page stays open.",
        false);
}

void WebSaves::Begin(const std::filesystem::path& directory) {
    // Stored before the page is called, as plugline_saves_loaded reads it for its baseline.
    g_directory = directory.string();
    // The mounting and copying are in WebSaves.js.
    EM_ASM({ Module.pluglineMountSaves(UTF8ToString($0)); }, g_directory.c_str());
}

bool WebSaves::Ready() {
    return g_savesReady;
}

void WebSaves::SyncIfChanged() {
    // Until loading ends the directory may lack the stored files, and a copy could put that state
    // over the saved progress.
    if (!g_savesReady) return;
    std::string signature = Signature(g_directory);
    if (signature == g_lastSignature) return;
    // Recorded before the copy starts, so a file written while it runs differs from this signature
    // and causes another copy.
    g_lastSignature = std::move(signature);
    Sync();
}

void WebSaves::Sync() {
    EM_ASM({
        if (Module.pluglineSync) Module.pluglineSync();
    });
}

void WatchGlContext() {
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
}

bool Drawing() {
    return g_drawing;
}

}  // namespace engine::frontend::web
