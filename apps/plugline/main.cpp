// The game. With a display it opens a window; with --headless, or without a display, it runs the same
// game code with no window and no audio device.
#include <cstdio>
#include <exception>
#include <string>

#include "apps/plugline/Options.h"
#include "apps/plugline/Run.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLocation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

// Parses the command line, finds the content folder and hands the options to a runner, whose
// result becomes the exit status. Help and version are answered before the content lookup, so they
// work without content. Failures have their own codes: 2 for bad arguments, 3 for missing content
// or a ContentError, 1 for another standard exception out of a runner.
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
    if (options.version) {
        std::printf("plugline %s\n", PLUGLINE_VERSION);
        return 0;
    }
    // Set before the first Info line below, which therefore shows only from verbosity 1 upwards; 2
    // or more gives Debug, and a negative value leaves errors only.
    engine::Log::SetConsoleLevel(options.verbosity < 0    ? engine::LogLevel::Error
                                 : options.verbosity == 0 ? engine::LogLevel::Warning
                                 : options.verbosity == 1 ? engine::LogLevel::Info
                                                          : engine::LogLevel::Debug);
    const engine::ContentLocation content =
        engine::FindContent(options.contentDir, engine::ExecutablePath(argv[0]));
    if (!content.Found()) {
        std::fprintf(stderr, "plugline: no content found (looked at %s); name it with --content DIR\n",
                     content.how.c_str());
        return 3;
    }
    engine::Log::Info("content: " + content.root.string() + " (" + content.how + ")");
    // The runners receive nothing but the options, so the folder that was found replaces the one
    // that was asked for.
    options.contentDir = content.root;
    engine::Application::SetMaxFrameRate(options.maxFps);
    try {
#ifdef PLUGLINE_WEB
        // In a web build this return comes first, so the choice below is not reached.
        return plugline::RunWeb(options);
#endif
        return plugline::WantsWindow(options) ? plugline::RunWindowed(options)
                                              : plugline::RunHeadless(options);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "plugline: content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plugline: fatal: %s\n", e.what());
        return 1;
    }
}
