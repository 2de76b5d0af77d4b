// The game executable's console: quiet by default, -v and -q, --version, the exit codes in --help, and
// the place its content came from.
#include <gtest/gtest.h>

#include "tests/support/RunCommand.h"

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/BuildTree.h"

namespace fs = std::filesystem;

namespace {

using test_support::RunResult;

// The binary comes from PLUGLINE_BIN_DIR, or from build/bin relative to the working directory when
// that is not set. The arguments go to the shell as they are, so callers must quote paths
// themselves.
RunResult RunGame(const std::string& arguments, const std::string& environment = "") {
    const char* binDir = std::getenv("PLUGLINE_BIN_DIR");
    const fs::path binary = fs::path(binDir ? binDir : "build/bin") / "plugline";
    // The -u options take away the display and any content folder set by the caller's shell. The
    // environment text comes after them, so a test can still set PLUGLINE_CONTENT for its own run.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u PLUGLINE_CONTENT " + environment +
                                " '" + binary.string() + "' " + arguments;
    return test_support::RunCommand(command);
}

class AppOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep tests that run at the same time out of
        // each other's data.
        dataDir = fs::temp_directory_path() /
                  ("plugline-options-" + std::to_string(::getpid()) + "-" + info->name());
        // A process id can come round again, so a folder left by a run that was cut short is
        // cleared first.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    // The folder is quoted, but the extra text is not, so it can hold several options, as in "-v
    // -q".
    std::string Headless(const std::string& more) const {
        return "--headless --frames 120 --data-dir '" + dataDir.string() + "' " + more;
    }
    fs::path dataDir;
};

TEST_F(AppOptionsTest, APlainRunPrintsOnlyItsSummaryAndProblems) {
    const RunResult run = RunGame(Headless(""));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream lines(run.output);
    std::string line;
    int summaries = 0;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the line begins with the prefix.
        if (line.rfind("headless: ", 0) == 0) {
            ++summaries;
            continue;
        }
        EXPECT_TRUE(line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) << "chatter: " << line;
    }
    EXPECT_EQ(summaries, 1) << run.output;
}

// One -v must show the content line but nothing at debug level, and two must show debug lines. In
// the last run -q comes after -v and has to win.
TEST_F(AppOptionsTest, VerboseAddsInfoAndTwiceAddsDebug) {
    const RunResult info = RunGame(Headless("-v"));
    ASSERT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("content: " + fs::path(engine::build_tree::ContentDir()).string() +
                               " (the build tree)"),
              std::string::npos)
        << info.output;
    EXPECT_EQ(info.output.find("debug: "), std::string::npos) << info.output;

    const RunResult debug = RunGame(Headless("--verbose --verbose"));
    ASSERT_EQ(debug.exitCode, 0) << debug.output;
    EXPECT_NE(debug.output.find("debug: =====> load"), std::string::npos) << debug.output;
    EXPECT_NE(debug.output.find("debug: Free gold days passed: "), std::string::npos) << debug.output;

    const RunResult quiet = RunGame(Headless("-v -q"));
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("content: "), std::string::npos) << quiet.output;
}

TEST_F(AppOptionsTest, ContentNamedByTheEnvironmentIsUsedAndSaidSo) {
    const RunResult run = RunGame(
        Headless("-v"), "PLUGLINE_CONTENT='" + fs::path(engine::build_tree::ContentDir()).string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The variable names the same folder that the build tree would give, so only the text in
    // brackets tells which of the two was used.
    EXPECT_NE(run.output.find("($PLUGLINE_CONTENT)"), std::string::npos) << run.output;
    // A wrong folder named there is reported, not silently replaced by another.
    const RunResult wrong =
        RunGame(Headless(""), "PLUGLINE_CONTENT='" + (dataDir / "nowhere").string() + "'");
    EXPECT_EQ(wrong.exitCode, 3) << wrong.output;
}

TEST_F(AppOptionsTest, VersionAndHelp) {
    const RunResult version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, so a single extra line would fail. PLUGLINE_VERSION is built
    // into this test and must match the one in the game.
    EXPECT_EQ(version.output, std::string("plugline ") + PLUGLINE_VERSION + "\n");
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    const auto codes = help.output.find("exit codes:");
    ASSERT_NE(codes, std::string::npos) << help.output;
    // The search starts at the "exit codes:" heading, so that a digit earlier in the help text
    // cannot stand in for a code.
    for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  "})
        EXPECT_NE(help.output.find(code, codes), std::string::npos) << code << " in\n" << help.output;
    for (const char* option : {"--verbose", "--quiet", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

}  // namespace
