// The game in the browser: the page's frame loop runs one frame per callback (a browser page may
// never block), the saves come from IndexedDB before the store is opened, and the page can read the
// game's state through plugline_state() (what the browser tests and the page's own scripts check).
#ifdef PLUGLINE_WEB
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "apps/plugline/Run.h"
#include "apps/plugline/ShowScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/frontend/GameWindow.h"
#include "engine/frontend/web/WebPage.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiDump.h"
#include "game/debug/AutoPlayer.h"
#include "game/services/LocalAdvertScreen.h"
#include "nlohmann/json.hpp"

namespace plugline {

namespace {

namespace web = engine::frontend::web;

// Where the saves live in the browser's file system (mounted from IndexedDB).
constexpr const char* kWebDataDirectory = "/saves";
// A frame longer than this (a tab in the background, a pause in the debugger) counts as this long.
constexpr double kLongestFrame = 0.1;
// With --frames: how long each browser frame spends stepping the game before it draws.
constexpr double kFixedStepSlice = 0.1;

struct WebGame {
    Options options;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::frontend::GameWindow> window;
    std::unique_ptr<game::AutoPlayer> bot;
    std::unique_ptr<ScreenDirector> director;
    bool started = false;
    bool stopped = false;
    int frames = 0;  // drawn
    int steps = 0;   // game frames run
    int settle = 0;
    double lastFrame = 0.0;
    bool reported = false;
};

WebGame* g_game = nullptr;

void Stop(WebGame& game) {
    game.stopped = true;
    emscripten_cancel_main_loop();
}

bool Start(WebGame& game) {
    const Options& options = game.options;
    game::LocalAdvertScreen::SetEnabled(!options.instantAdverts && !options.autoplay && options.show.empty());
    engine::RenderSettings::Current().multisamples = options.msaa;
    engine::RenderSettings::Current().resolutionScale = options.renderScale;
    game.engine = std::make_unique<engine::Engine>(MakeEngineOptions(options));
    game.window = std::make_unique<engine::frontend::GameWindow>();
    engine::frontend::FrontendOptions frontend;
    frontend.contentRoot = game.engine->Content().Root();
    // The browser has no threads here; opening Web Audio does not wait anyway.
    frontend.audioInBackground = false;
    if (options.width > 0) {
        frontend.window.width = options.width;
        frontend.window.height = options.height;
    }
    std::string error;
    if (!game.window->Open(frontend, error)) {
        web::ShowPageMessage("Plugline cannot start here: " + error +
                                 ". It needs a browser with WebGL2 (a current Chrome, Firefox or Safari).",
                             true);
        return false;
    }
    web::WatchGlContext();
    StartGame(*game.engine, options);
    if (options.autoplay)
        game.bot = std::make_unique<game::AutoPlayer>(game.engine->GetWorld(), options.stages);
    if (!options.show.empty())
        game.director = std::make_unique<ScreenDirector>(game.engine->GetWorld(), options.show);
    game.lastFrame = emscripten_get_now() / 1000.0;
    return true;
}

void ReportBot(WebGame& game) {
    if (!game.bot || game.reported || !game.bot->Finished()) return;
    game.reported = true;
    std::printf("bot: %d stages won, %.1f s simulated%s\n", game.bot->StagesWon(),
                game.bot->SimulatedSeconds(), game.bot->Failed() ? ", stopped on a failure" : "");
    std::fflush(stdout);
}

void Frame(void* data) {
    WebGame& game = *static_cast<WebGame*>(data);
    if (game.stopped) return;
    if (!game.started) {
        // The store is opened once IndexedDB has given back what was saved.
        if (!web::WebSaves::Ready()) return;
        game.started = true;
        try {
            if (!Start(game)) return Stop(game);
        } catch (const std::exception& e) {
            web::ShowPageMessage(std::string("Plugline cannot start: ") + e.what(), true);
            return Stop(game);
        }
    }
    engine::World& world = game.engine->GetWorld();
    if (!game.window->PumpEvents(world)) return Stop(game);
    const double now = emscripten_get_now() / 1000.0;
    const double delta = std::min(kLongestFrame, std::max(0.0, now - game.lastFrame));
    game.lastFrame = now;
    bool counting = true;
    if (game.options.frames >= 0) {
        // --frames asks for the fixed step of repeatable runs, as on the desktop. Here the game steps
        // as often as fits in a short slice of the browser's frame and draws once: the bot's results
        // depend on the steps only, never on how fast the browser draws.
        const double sliceEnd = now + kFixedStepSlice;
        do {
            if (game.bot && !game.bot->Finished()) game.bot->Tick();
            counting = ShowStep(game.director.get(), game.settle);
            game.engine->RunFrame(game.engine->HeadlessFrameStep());
            if (counting) ++game.steps;
        } while (game.steps < game.options.frames && !(game.bot && game.bot->Finished()) &&
                 emscripten_get_now() / 1000.0 < sliceEnd);
    } else {
        // Real time: several fixed physics steps a frame when frames are slow.
        if (game.bot && !game.bot->Finished()) game.bot->Tick();
        counting = ShowStep(game.director.get(), game.settle);
        game.engine->RunFrame(counting ? static_cast<float>(delta) : game.engine->HeadlessFrameStep());
        if (counting) ++game.steps;
    }
    if (web::Drawing() && counting) {
        game.window->Render(world);
        game.window->Present();
    }
    if (counting) ++game.frames;
    web::WebSaves::SyncIfChanged();
    ReportBot(game);
    if (game.frames == 1)
        EM_ASM({
            if (Module.pluglineFirstFrame) Module.pluglineFirstFrame();
        });
    if (game.options.frames >= 0 && game.steps >= game.options.frames) Stop(game);
}

}  // namespace

int RunWeb(const Options& options) {
    g_game = new WebGame();  // lives as long as the page
    g_game->options = options;
    if (g_game->options.dataDir.empty()) g_game->options.dataDir = kWebDataDirectory;
    web::WebSaves::Begin(g_game->options.dataDir);
    emscripten_set_main_loop_arg(Frame, g_game, 0, 1);
    return 0;
}

}  // namespace plugline

// The game's state for the page and the browser tests, as one JSON text: whether it runs, the scene,
// frames drawn, the bot's progress and every visible interface element.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plugline_state() {
    static std::string text;
    nlohmann::json state;
    plugline::WebGame* game = plugline::g_game;
    state["started"] = game && game->started && game->engine;
    state["stopped"] = game && game->stopped;
    if (game && game->engine) {
        state["scene"] = game->engine->ActiveScene();
        state["frames"] = game->frames;
        state["steps"] = game->steps;
        state["time"] = engine::Time::TimeSinceStart();
        nlohmann::json ui = nlohmann::json::array();
        for (const engine::UiElement& element : engine::DumpInterface(game->engine->GetWorld()))
            ui.push_back(nlohmann::json::parse(engine::ToJsonLine(element)));
        state["ui"] = std::move(ui);
        if (game->bot)
            state["bot"] = {{"won", game->bot->StagesWon()},
                            {"finished", game->bot->Finished()},
                            {"failed", game->bot->Failed()},
                            {"simulated", game->bot->SimulatedSeconds()}};
    }
    text = state.dump();
    return text.c_str();
}
#endif
