// The game. With a display it opens a window (once the front end is built in); with --headless, or
// without a display, it runs the same game code with no window and no audio device.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "apps/plugline/Options.h"
#include "engine/content/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"

namespace {

int RunHeadless(const plugline::Options& options) {
    engine::EngineOptions engineOptions;
    if (!options.contentDir.empty()) engineOptions.contentRoot = options.contentDir;
    engineOptions.dataDirectory = options.dataDir;
    engine::Engine engine(engineOptions);
    engine.LoadSceneNow(engine.Content().StartScene());

    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while ((options.frames < 0 || frames < options.frames) && !engine::Application::QuitRequested()) {
        engine.RunFrame(engine.HeadlessFrameStep());
        ++frames;
    }
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("headless: %d frames, %.2f s simulated, %.0f ms wall, scene \"%s\"\n", frames,
                engine::Time::TimeSinceStart(), wall, engine.ActiveScene().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    plugline::Options options;
    std::string error;
    if (!plugline::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "plugline: %s\n%s", error.c_str(), plugline::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", plugline::UsageText().c_str());
        return 0;
    }
    try {
        return RunHeadless(options);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "plugline: content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plugline: fatal: %s\n", e.what());
        return 1;
    }
}
