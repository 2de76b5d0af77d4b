/*
 * Runs the game without a window, for a number of frames, with the level bot or with a script.
 * RunHeadless builds the engine, sets up the screen, starts the game and picks one of three loops,
 * each of which advances by the engine's headless frame step until it is done, its frame limit is
 * reached or a quit is requested. The loop's result becomes the exit code of the process.
 */
#include <chrono>
#include <cstdio>
#include <memory>

#include "apps/plugline/Run.h"
#include "apps/plugline/ShowScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/UiDump.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/ScenarioScript.h"

namespace plugline {

// An empty content directory leaves the engine's own default in place, while the data directory is
// passed on even when empty.
engine::EngineOptions MakeEngineOptions(const Options& options) {
    engine::EngineOptions engineOptions;
    if (!options.contentDir.empty()) engineOptions.contentRoot = options.contentDir;
    engineOptions.dataDirectory = options.dataDir;
#ifdef NDEBUG
    // Released builds trust the content they ship with: the whole check (every scene and template
    // built once) is the content tool's and the tests' job. Faults still stop the game, with the same
    // message, when the piece is loaded.
    engineOptions.checkContent = false;
#endif
    // A --show run plays itself to a screen: nothing it does may reach the player's stored progress.
    if (!options.show.empty()) engineOptions.inMemorySettings = true;
    return engineOptions;
}

void StartGame(engine::Engine& engine, const Options& options) {
    // Seeding comes before the start scene is loaded, so that the scene comes up on the prepared
    // state.
    if (!options.show.empty()) SeedShowScreen(options.show, engine);
    engine.LoadSceneNow(engine.Content().StartScene());
}

// True means the coming frame counts against the frame budget: there is no screen to reach, or it
// is up. False means either still on the way or given up, and the caller tells these apart by
// settleFrames being above 36000.
bool ShowStep(ScreenDirector* director, int& settleFrames) {
    if (!director || director->Ready()) return true;
    director->Tick();
    if (director->Failed()) {
        std::fprintf(stderr, "plugline: --show: the level bot lost on the way to the screen\n");
        // One past the limit, so a lost bot looks to the caller just like a screen that took too
        // long.
        settleFrames = 60 * 600 + 1;
        return false;
    }
    // Reaching a screen takes well under this (the bot wins a stage in about a minute of game time).
    if (++settleFrames > 60 * 600) {
        std::fprintf(stderr, "plugline: --show: the screen did not come up\n");
        return false;
    }
    // Asked again after the tick, so a screen that came up just now has its first frame counted.
    return director->Ready();
}

void PrintUiDump(engine::World& world) {
    for (const engine::UiElement& element : engine::DumpInterface(world))
        std::printf("%s\n", engine::ToJsonLine(element).c_str());
}

int RunHeadlessFrames(engine::Engine& engine, const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<ScreenDirector> director;
    if (!options.show.empty()) director = std::make_unique<ScreenDirector>(engine.GetWorld(), options.show);
    // A negative number of frames means no limit, but with a screen to show it becomes 1: the run
    // ends one frame after the screen is up. With 5, five frames are counted from then on.
    const int budget = options.frames < 0 && director ? 1 : options.frames;
    int frames = 0, settle = 0;
    while ((budget < 0 || frames < budget) && !engine::Application::QuitRequested()) {
        const bool counting = ShowStep(director.get(), settle);
        if (!counting && settle > 60 * 600) return 1;
        // Frames on the way to the screen are run but not counted, so they do not use up the
        // budget.
        engine.RunFrame(engine.HeadlessFrameStep());
        if (counting) ++frames;
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The dump replaces the summary line, so this function adds nothing to it that is not JSON.
    if (options.uiDump) {
        PrintUiDump(engine.GetWorld());
        return 0;
    }
    std::printf("headless: %d frames, %.2f s simulated, %.0f ms wall, scene \"%s\"\n", frames,
                engine::Time::TimeSinceStart(), wall, engine.ActiveScene().c_str());
    return 0;
}

// Being stopped by the frame limit or a quit request gives 1 like a lost stage; 0 needs the bot to
// finish without failing.
int RunAutoplay(engine::Engine& engine, const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    game::AutoPlayer bot(engine.GetWorld(), options.stages);
    int frames = 0;
    while (!bot.Finished() && (options.frames < 0 || frames < options.frames) &&
           !engine::Application::QuitRequested()) {
        bot.Tick();
        engine.RunFrame(engine.HeadlessFrameStep());
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bot: %d stages won, %.1f s simulated, %.1f s wall%s\n", bot.StagesWon(),
                bot.SimulatedSeconds(), wall,
                bot.Failed() ? ", stopped on a failure" : (bot.Finished() ? "" : ", stopped by --frames"));
    return bot.Failed() || !bot.Finished() ? 1 : 0;
}

// A script that cannot be loaded gives 2, apart from the 1 for one that failed or was cut short.
int RunScript(engine::Engine& engine, const Options& options) {
    std::vector<game::ScenarioStep> steps;
    std::string error;
    if (!game::ScenarioScript::Load(options.script.string(), steps, error)) {
        std::fprintf(stderr, "plugline: --script: %s\n", error.c_str());
        return 2;
    }
    game::ScenarioScript script(engine.GetWorld(), std::move(steps));
    int frames = 0;
    while (!script.Finished() && (options.frames < 0 || frames < options.frames) &&
           !engine::Application::QuitRequested()) {
        script.Tick();
        engine.RunFrame(engine.HeadlessFrameStep());
        ++frames;
    }
    std::printf(
        "script: %d expectations held%s\n", script.Passed(),
        script.Failed() ? ", stopped at a failure" : (script.Finished() ? "" : ", stopped before its end"));
    return script.Failed() || !script.Finished() ? 1 : 0;
}

int RunHeadless(const Options& options) {
    engine::Engine engine(MakeEngineOptions(options));
    // Size and insets are set before the game starts, so the first scene already sees them. A
    // width of 0 or less leaves the size alone.
    if (options.width > 0) engine::Screen::SetWindowSize(options.width, options.height);
    engine::Screen::SetSafeAreaInsets(options.safeArea);
    StartGame(engine, options);
    int code = 0;
    // Autoplay goes before a script, and a script before a plain run, when more than one is asked
    // for.
    if (options.autoplay)
        code = RunAutoplay(engine, options);
    else if (!options.script.empty())
        code = RunScript(engine, options);
    else
        code = RunHeadlessFrames(engine, options);
    // Normally ends the process here, so the engine's destructor does not run. In sanitizer builds
    // ExitNow returns and the code goes back to the caller.
    ExitNow(code);
    return code;
}

}  // namespace plugline
