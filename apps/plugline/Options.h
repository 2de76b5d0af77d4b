#pragma once
// Command-line options of the game executable.
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"

namespace plugline {

struct Options {
    bool help = false;
    bool version = false;
    // Console log lines: -1 errors only (-q), 0 warnings and errors, 1 also info (-v), 2 also debug (-v -v).
    int verbosity = 0;
    bool headless = false;
    // Frames to run before exiting; -1 runs until the game quits.
    int frames = -1;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    // Where to write a PNG of the last frame (window runs only); empty for none.
    std::filesystem::path screenshot;
    // The level bot plays (headless runs): every stage of the running funnel, or --stages K.
    bool autoplay = false;
    // Adverts finish at once instead of showing the advert screen (the bot always does so).
    bool instantAdverts = false;
    int stages = 0;
    // A scenario to play (--script FILE); the run ends when it does.
    std::filesystem::path script;
    // Renderer: samples per pixel (1 = none) and the scene's fraction of the window's resolution.
    int msaa = 1;
    float renderScale = 1.0f;
    // --size WxH: the window's size, or the screen size of a headless or offscreen run (0: default).
    int width = 0;
    int height = 0;
    // --ui-dump: after the run, every visible interface element as one JSON object per line.
    bool uiDump = false;
    // --no-vsync: frames are not tied to the display's refresh (benchmarks).
    bool vsync = true;
    // --show SCREEN: brings up one screen of the game after start (screenshots, layout checks).
    std::string show;
    // --safe-area T,R,B,L: pixels the device would cover at each edge, to lay the interface out around
    // (a desktop window has none).
    engine::ScreenInsets safeArea;
    // --max-fps N: at most N frames a second, as on a slow phone (0: the game's own rate).
    int maxFps = 0;
};

// Whether this run opens a window: not with --headless; otherwise when a display exists, or when a
// screenshot is asked for (drawn offscreen without a display).
bool WantsWindow(const Options& options);

// "WxH" with both sides between 16 and 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height);
// "T,R,B,L": four whole numbers of pixels, each from 0 to 4096.
bool ParseInsets(const std::string& text, engine::ScreenInsets& insets);
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string UsageText();

}  // namespace plugline
