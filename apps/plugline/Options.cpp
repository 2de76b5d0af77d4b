/*
 * Turns the command line into an Options value and decides whether a run gets a window.
 * ParseOptions walks the arguments once, hands compound values to ParseSize and ParseInsets, and
 * stops at the first argument it cannot accept, with a message in error. Rules that join several
 * options are checked after the walk, so the order on the command line does not matter to them.
 * WantsWindow reads the finished Options together with the display variables of the environment.
 */
#include "apps/plugline/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "apps/plugline/ShowScreen.h"

namespace plugline {

// The screen names come from ShowScreenNames, so the list in the help stays the one --show
// accepts. The other limits and defaults are typed out here and have to be changed together with
// the checks in ParseOptions; the exit codes likewise with the values the run functions return.
std::string UsageText() {
    return "usage: plugline [options]\n"
           "  --headless          run without a window or audio device\n"
           "  --frames N          run N frames, then exit (in a window: fixed steps, as fast as it draws)\n"
           "  --autoplay          the level bot plays, one line per stage (in a window at play speed)\n"
           "  --stages K          with --autoplay: stop after K stages (default: every stage once)\n"
           "  --screenshot FILE   with --frames: save the last frame as a PNG (offscreen if no display)\n"
           "  --data-dir DIR      keep stored settings in DIR (default $XDG_DATA_HOME/plugline)\n"
           "  --content DIR       read content from DIR (default: $PLUGLINE_CONTENT, then ../share/plugline\n"
           "                      beside the executable, then the source tree it was built from)\n"
           "  --instant-adverts   adverts finish at once, with no advert screen (tests, the bot)\n"
           "  --script FILE       play a scenario of taps, drags and expectations (see the README);\n"
           "                      exits 1 at the first expectation that fails\n"
           "  -v, --verbose       also print info lines (where content and fonts came from); twice: debug "
           "lines\n"
           "  -q, --quiet         print errors only\n"
           "  --version           print the version and exit\n"
           "  --msaa N            draw the scene with N samples per pixel (1 = off, the default; 4 smooths "
           "edges)\n"
           "  --render-scale F    draw the scene at F (0.25 to 1) of the window's resolution, for weak "
           "devices\n"
           "  --size WxH          window size, or the screen size of a headless or offscreen run\n"
           "  --safe-area T,R,B,L lay the interface out clear of bands this many pixels deep at the top,\n"
           "                      right, bottom and left edges, as a phone's notch and home bar would be\n"
           "  --ui-dump           after the run, print every visible interface element as JSON lines\n"
           "  --show SCREEN       bring up a screen after start: " +
           ShowScreenNames() +
           "\n"
           "  --no-vsync          do not wait for the display's refresh (benchmarks)\n"
           "  --max-fps N         at most N (10 to 1000) frames a second, as on a slow phone; headless and\n"
           "                      with --frames each frame steps the game 1/N s\n"
           "  --help              show this text\n"
           "exit codes:\n"
           "  0  the run ended normally (with --autoplay: the bot won every stage it played)\n"
           "  1  the run failed (the bot lost or stopped early, a script expectation failed, a screenshot\n"
           "     could not be saved, a fatal error)\n"
           "  2  the command line is wrong (or a --script file cannot be read)\n"
           "  3  no content was found, or the content is faulty\n";
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because the second
// part, "960x2", is not a number to its end. The sides are written as they are read, so after a
// false return width or height may already have changed.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const std::string& part, int& out) {
        // from_chars takes no leading space or plus sign and reports a number too large for an int
        // as an error. Comparing end with the end of the part turns away trailing characters such
        // as "960px".
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out >= 16 && out <= 16384;
    };
    // The && skips the height when the width is bad, which leaves height untouched.
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// Reads number, comma, number with one moving pointer. For "90,0,60,0" it stops after 90, steps
// over the comma and goes on; "90,0,60" fails at the third number, where a comma must follow.
// insets is written only once the whole text has passed.
bool ParseInsets(const std::string& text, engine::ScreenInsets& insets) {
    int values[4] = {0, 0, 0, 0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(at, end, values[i]);
        // The error test comes first: on a failed parse values[i] is still 0 and would pass the
        // range test.
        if (ec != std::errc() || values[i] < 0 || values[i] > 4096) return false;
        at = next;
        if (i < 3) {
            // The test against end must come before *at, since a text that stops early leaves no
            // character to look at.
            if (at == end || *at != ',') return false;
            ++at;
        }
    }
    // A fifth number or any other trailing text leaves at short of end.
    if (at != end) return false;
    insets = {values[0], values[1], values[2], values[3]};
    return true;
}

// Returns false with a message in error. Options are stored as they are met, so after a false
// return options holds whatever came before the bad argument. --help and --version only set their
// flags: the arguments behind them are still parsed and can still fail. A repeated option
// overwrites its earlier value, except -v, which adds up.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the argument after the current option, or sets error and returns null when there
        // is none.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Moves the loop's own i forward, so the value is not read again as an option. The
            // argument is taken whatever it looks like, so "--frames -5" gets as far as the range
            // check and is refused there.
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "-v" || arg == "--verbose") {
            // Counting starts from 0 even after -q: "-q -v" gives max(-1, 0) + 1 = 1, and "-v -v"
            // gives 2.
            options.verbosity = std::max(options.verbosity, 0) + 1;
        } else if (arg == "-vv") {
            options.verbosity = 2;
        } else if (arg == "-q" || arg == "--quiet") {
            options.verbosity = -1;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            int frames = 0;
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), frames);
            // *end must be the terminating zero, so "10s" is refused although 10 was read. 0 is
            // allowed; a negative count is not, because -1 in Options means no limit.
            if (ec != std::errc() || *end != '\0' || frames < 0) {
                error = "--frames takes a whole number of frames, not \"" + std::string(v) + "\"";
                return false;
            }
            options.frames = frames;
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            options.dataDir = v;
        } else if (arg == "--instant-adverts") {
            options.instantAdverts = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--stages") {
            const char* v = value("--stages");
            if (!v) return false;
            int stages = 0;
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), stages);
            // 0 is refused here, as it is the value Options holds when --stages was not given.
            if (ec != std::errc() || *end != '\0' || stages < 1) {
                error = "--stages takes a whole number of stages, at least 1, not \"" + std::string(v) + "\"";
                return false;
            }
            options.stages = stages;
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            options.screenshot = v;
        } else if (arg == "--script") {
            const char* v = value("--script");
            if (!v) return false;
            options.script = v;
        } else if (arg == "--size") {
            const char* v = value("--size");
            if (!v) return false;
            if (!ParseSize(v, options.width, options.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels (for example 540x960), not \"" + std::string(v) +
                        "\"";
                return false;
            }
        } else if (arg == "--safe-area") {
            const char* v = value("--safe-area");
            if (!v) return false;
            if (!ParseInsets(v, options.safeArea)) {
                error = "--safe-area takes TOP,RIGHT,BOTTOM,LEFT in pixels (for example 90,0,60,0), not \"" +
                        std::string(v) + "\"";
                return false;
            }
        } else if (arg == "--ui-dump") {
            options.uiDump = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--show") {
            const char* v = value("--show");
            if (!v) return false;
            options.show = v;
            // Checked while parsing, because ScreenDirector has no branch for an unknown name and
            // would never become ready.
            if (!IsShowScreen(options.show)) {
                error = "--show takes one of " + ShowScreenNames() + ", not \"" + options.show + "\"";
                return false;
            }
        } else if (arg == "--content") {
            const char* v = value("--content");
            if (!v) return false;
            options.contentDir = v;
        } else if (arg == "--msaa") {
            const char* v = value("--msaa");
            if (!v) return false;
            int samples = 0;
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), samples);
            if (ec != std::errc() || *end != '\0' ||
                (samples != 1 && samples != 2 && samples != 4 && samples != 8)) {
                error = "--msaa takes 1, 2, 4 or 8 samples, not \"" + std::string(v) + "\"";
                return false;
            }
            options.msaa = samples;
        } else if (arg == "--max-fps") {
            const char* v = value("--max-fps");
            if (!v) return false;
            int fps = 0;
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), fps);
            // Below 10 a frame is longer than the longest the loop lets through (slow motion, not play).
            if (ec != std::errc() || *end != '\0' || fps < 10 || fps > 1000) {
                error = "--max-fps takes a whole number of frames a second from 10 to 1000, not \"" +
                        std::string(v) + "\"";
                return false;
            }
            options.maxFps = fps;
        } else if (arg == "--render-scale") {
            const char* v = value("--render-scale");
            if (!v) return false;
            char* end = nullptr;
            const float scale = std::strtof(v, &end);
            // end == v means no number was found, as with an empty value. The range is written as
            // a negated "inside" test so that "nan", which strtof accepts, is refused too: its
            // comparisons are all false.
            if (end == v || *end != '\0' || !(scale >= 0.25f && scale <= 1.0f)) {
                error = "--render-scale takes a fraction from 0.25 to 1, not \"" + std::string(v) + "\"";
                return false;
            }
            options.renderScale = scale;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // These checks need the final values, so they wait until the loop has seen every argument.
    if (!options.script.empty() && options.autoplay) {
        error = "--script and --autoplay both play the game; choose one";
        return false;
    }
    if (!options.screenshot.empty() && options.headless) {
        error = "--screenshot draws the game, so it cannot be used with --headless";
        return false;
    }
    // --show stands in for --frames here: RunWindowed then counts one frame from the moment the
    // screen is up. Without either, frames stays -1 and there would be no last frame to save.
    if (!options.screenshot.empty() && options.frames < 0 && options.show.empty()) {
        error = "--screenshot needs --frames N (the picture is the frame after N frames)";
        return false;
    }
    return true;
}

// The order of the tests is the priority: --headless wins over everything, and a screenshot asks
// for a window even without a display.
bool WantsWindow(const Options& options) {
    if (options.headless) return false;
    if (!options.screenshot.empty()) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace plugline
