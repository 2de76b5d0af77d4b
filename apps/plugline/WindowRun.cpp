// The game in a window: real time paced to the target frame rate, or, with --frames, fixed steps as
// fast as frames can be drawn (repeatable runs and screenshots). With --autoplay the level bot plays in
// the window at play speed, for watching it (touching the window takes the finger from it).
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "apps/plugline/Run.h"
#include "apps/plugline/ShowScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/frontend/FramePacer.h"
#include "engine/frontend/GameWindow.h"
#include "engine/frontend/Window.h"
#include "engine/render/RenderSettings.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/ScenarioScript.h"
#include "game/services/LocalAdvertScreen.h"

namespace plugline {

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// With -vv: when the start-up's milestones were reached, counted from entering the windowed run.
void LogMilestone(const char* what, std::chrono::steady_clock::time_point start) {
    if (engine::Log::ConsoleShows(engine::LogLevel::Debug))
        engine::Log::Debug(std::string("start: ") + what + " after " +
                           std::to_string(static_cast<int>(MillisecondsSince(start))) + " ms");
}

}  // namespace

int RunWindowed(const Options& options) {
    const auto launched = std::chrono::steady_clock::now();
    // A player in front of the window watches adverts on the advert screen; the bot does not wait.
    game::LocalAdvertScreen::SetEnabled(!options.instantAdverts && !options.autoplay && options.show.empty());
    engine::RenderSettings::Current().multisamples = options.msaa;
    engine::RenderSettings::Current().resolutionScale = options.renderScale;
    const engine::EngineOptions engineOptions = MakeEngineOptions(options);
    // SDL's video starts before the content thread does: starting it may fork a helper process, and a
    // child forked while the other thread allocates can hang (it did under the sanitizers). A failure
    // here is met again, and reported, by the window's own Open below.
    std::string videoError;
    engine::frontend::Window::StartVideo(videoError);
    // The content is read on a thread of its own while the window opens: each takes tens of
    // milliseconds, and neither needs the other. A fault in it still stops the game, with its message,
    // once the window is open (the window closes on the way out).
    std::future<std::unique_ptr<engine::ContentDatabase>> content =
        std::async(std::launch::async, engine::Engine::LoadContent, engineOptions.contentRoot);
    engine::frontend::GameWindow window;
    engine::frontend::FrontendOptions frontendOptions;
    frontendOptions.contentRoot = engineOptions.contentRoot;
    frontendOptions.audioInBackground = true;  // the first frame does not wait for the sound card
    if (options.width > 0) {
        frontendOptions.window.width = options.width;
        frontendOptions.window.height = options.height;
    }
    frontendOptions.window.vsync = options.vsync;
    frontendOptions.window.safeArea = options.safeArea;
    std::string error;
    const bool opened = window.Open(frontendOptions, error);
    if (opened) LogMilestone("window open", launched);
    engine::Engine engine(engineOptions, content.get());
    if (!opened) {
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "plugline: %s\n", error.c_str());
            return 1;
        }
        engine::Log::Warning("window: " + error + "; running headless");
        game::LocalAdvertScreen::SetEnabled(false);
        if (options.width > 0) engine::Screen::SetWindowSize(options.width, options.height);
        engine::Screen::SetSafeAreaInsets(options.safeArea);
        StartGame(engine, options);
        if (!options.script.empty()) return RunScript(engine, options);
        return RunHeadlessFrames(engine, options);
    }
    LogMilestone("content read", launched);
    // Sources that play before the audio device is ready move over to it when it is.
    StartGame(engine, options);
    LogMilestone("game scene loaded", launched);

    engine::World& world = engine.GetWorld();
    std::unique_ptr<game::AutoPlayer> bot;
    if (options.autoplay) bot = std::make_unique<game::AutoPlayer>(world, options.stages);
    std::unique_ptr<game::ScenarioScript> script;
    if (!options.script.empty()) {
        std::vector<game::ScenarioStep> steps;
        std::string why;
        if (!game::ScenarioScript::Load(options.script.string(), steps, why)) {
            std::fprintf(stderr, "plugline: --script: %s\n", why.c_str());
            return 2;
        }
        script = std::make_unique<game::ScenarioScript>(world, std::move(steps));
    }
    std::unique_ptr<ScreenDirector> director;
    if (!options.show.empty()) director = std::make_unique<ScreenDirector>(world, options.show);
    // With --show, --frames counts the frames after the screen is up (one when not given).
    const int budget = options.frames < 0 && director ? 1 : options.frames;
    const bool fixedSteps = budget >= 0;
    int settle = 0;
    engine::frontend::FramePacer pacer;
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    double slowestDraw = 0.0;
    int slowestFrame = 0;
    bool saved = false;
    auto saveScreenshot = [&]() -> bool {
        if (options.screenshot.empty() || saved) return true;
        saved = true;
        std::string why;
        if (!window.SaveScreenshot(options.screenshot, why)) {
            std::fprintf(stderr, "plugline: screenshot: %s\n", why.c_str());
            return false;
        }
        return true;
    };
    if (budget == 0 && !director) {
        window.Render(world);
        if (!saveScreenshot()) return 1;
    }
    while ((budget < 0 || frames < budget) && !engine::Application::QuitRequested() &&
           !(bot && bot->Finished()) && !(script && script->Finished())) {
        if (!window.PumpEvents(world)) break;
        if (bot) bot->Tick();
        if (script) script->Tick();
        const bool counting = ShowStep(director.get(), settle);
        if (!counting && settle > 60 * 600) return 1;
        // A rate of 0 or less means "the platform's default": 60 here, never an unthrottled spin.
        const int fps =
            engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
        engine.RunFrame(fixedSteps ? engine.HeadlessFrameStep() : pacer.NextDelta(fps));
        if (counting) ++frames;
        // While --show is still on its way to the screen nothing is drawn (the level bot's stage
        // would otherwise be rendered frame by frame).
        if (!counting) continue;
        const auto drawStart = std::chrono::steady_clock::now();
        window.Render(world);
        if ((frames == budget || engine::Application::QuitRequested()) && !saveScreenshot()) return 1;
        window.Present();
        const double drawn = MillisecondsSince(drawStart);
        if (drawn > slowestDraw) slowestDraw = drawn, slowestFrame = frames;
        if (frames == 1) LogMilestone("first frame on screen", launched);
        if (!fixedSteps) pacer.Wait(fps);
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (engine::Log::ConsoleShows(engine::LogLevel::Debug))
        engine::Log::Debug("frames: the slowest to draw was frame " + std::to_string(slowestFrame) + ", " +
                           std::to_string(slowestDraw) + " ms");
    if (options.uiDump) {
        PrintUiDump(world);
        ExitNow(0);
        return 0;
    }
    std::printf("window: %d frames, %.2f s simulated, %.0f ms wall, scene \"%s\", %dx%d (%s)\n", frames,
                engine::Time::TimeSinceStart(), wall, engine.ActiveScene().c_str(), window.Width(),
                window.Height(), window.GetWindow().VideoDriver().c_str());
    int code = 0;
    if (script) {
        std::printf(
            "script: %d expectations held%s\n", script->Passed(),
            script->Failed() ? ", stopped at a failure" : (script->Finished() ? "" : ", stopped early"));
        code = script->Failed() || !script->Finished() ? 1 : 0;
    }
    if (bot) {
        std::printf("bot: %d stages won, %.1f s simulated%s\n", bot->StagesWon(), bot->SimulatedSeconds(),
                    bot->Failed() ? ", stopped on a failure" : (bot->Finished() ? "" : ", stopped early"));
        code = bot->Failed() ? 1 : 0;
    }
    // A script or a bot that ends before the frame budget still leaves its last frame, as asked.
    if (!saved && frames > 0 && ((script && script->Finished()) || (bot && bot->Finished()))) {
        window.Render(world);
        if (!saveScreenshot()) code = 1;
    }
    ExitNow(code);
    return code;
}

}  // namespace plugline
