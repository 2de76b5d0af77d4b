#pragma once
// Command-line options of the game executable.
#include <filesystem>
#include <string>

namespace plugline {

struct Options {
    bool help = false;
    bool headless = false;
    // Frames to run before exiting; -1 runs until the game quits.
    int frames = -1;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
};

bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string UsageText();

}  // namespace plugline
