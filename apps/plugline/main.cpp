// The game. With a display it opens a window; with --headless, or without a display, it runs the same
// game code with no window and no audio device.
#include <cstdio>
#include <exception>
#include <string>

#include "apps/plugline/Options.h"
#include "apps/plugline/Run.h"
#include "engine/content/ContentError.h"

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
