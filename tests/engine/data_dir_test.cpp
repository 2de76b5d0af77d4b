// The game starts whatever the data directory: one that cannot be made, or none at all, gives a run
// with settings in memory and one line naming the place.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/BuildFolders.h"
#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;
using test_support::RunCommand;

namespace {

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string Game() {
    const char* binDir = std::getenv("PLUGLINE_BIN_DIR");
    return ((binDir ? fs::path(binDir) : fs::path(testing_support::BinaryDir()) / "bin") / "plugline")
        .string();
}

class DataDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plugline-datadir-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream(dir / "file") << "a file, not a folder";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DataDirectoryTest, UnusableDataDirectoryStartsTheGameWithSettingsInMemory) {
    struct Case {
        const char* name;
        std::optional<std::string> home, xdg;  // nullopt: unset
        std::string arguments;
        std::string named;  // what the one line must name
    };
    const std::string file = (dir / "file").string();
    const Case cases[] = {
        {"--data-dir naming a file", file, std::nullopt, "--data-dir '" + file + "'", file},
        {"--data-dir under a file", file, std::nullopt, "--data-dir '" + file + "/sub'", file + "/sub"},
        {"XDG_DATA_HOME naming a file", file, file, "", file + "/plugline"},
        {"XDG_DATA_HOME under a file", file, file + "/x", "", file + "/x/plugline"},
        {"HOME naming a file, XDG unset", file, std::nullopt, "", file + "/.local/share/plugline"},
        {"HOME naming a file, XDG empty", file, "", "", file + "/.local/share/plugline"},
        {"HOME naming a file, XDG relative", file, "data", "", file + "/.local/share/plugline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u HOME -u XDG_DATA_HOME";
        if (c.home) command += " HOME='" + *c.home + "'";
        if (c.xdg) command += " XDG_DATA_HOME='" + *c.xdg + "'";
        // Enough frames for the menu scene to come up, and what it shows printed at the end.
        command += " '" + Game() + "' --headless --frames 30 --ui-dump " + c.arguments;
        const test_support::RunResult run = RunCommand(command);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "Progress cannot be saved:"), 1) << run.output;
        EXPECT_NE(run.output.find("\"" + c.named + "\""), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("fatal"), std::string::npos) << run.output;
        // The run reached the menu scene, and the player is told too, on the screen.
        EXPECT_NE(run.output.find("\"text\":\"Progress cannot be saved right now\""), std::string::npos)
            << run.output;
    }
}

// A user without a home (HOME unset, empty or relative, and a home in the user database that cannot be
// made) gets the same: one line, and a game that runs.
TEST_F(DataDirectoryTest, UserWithoutAHomeStartsTheGame) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the game as a user without a home (nobody)";
    if (RunCommand("command -v setpriv").exitCode != 0) GTEST_SKIP() << "setpriv is not installed";
    // The game must be reachable for that user.
    const test_support::RunResult probe =
        RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups test -x '" + Game() + "'");
    if (probe.exitCode != 0) GTEST_SKIP() << "the game binary cannot be run by user nobody here";
    struct Case {
        const char* name;
        std::string environment;
    };
    const Case cases[] = {
        {"HOME and XDG unset", ""},
        {"HOME empty, XDG relative", "HOME= XDG_DATA_HOME=data"},
        {"HOME relative, XDG empty", "HOME=home XDG_DATA_HOME="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::RunResult run = RunCommand(
            "cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u HOME -u XDG_DATA_HOME " + c.environment +
            " setpriv --reuid=65534 --regid=65534 --clear-groups '" + Game() + "' --headless --frames 5");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "Progress cannot be saved"), 1) << run.output;
        EXPECT_NE(run.output.find("headless: 5 frames"), std::string::npos) << run.output;
    }
}

}  // namespace
