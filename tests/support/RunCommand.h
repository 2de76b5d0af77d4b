#pragma once
// Runs a shell command for tests that drive the game's programs as a player or a designer would.
#include <string>

namespace test_support {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `command` runs under sh; its stderr is folded into the output.
RunResult RunCommand(const std::string& command);

}  // namespace test_support
