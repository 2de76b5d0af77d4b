/*
 * Runs the built game as a separate process and judges it by its exit code, its printed text and
 * the files it leaves. RunGame picks the binary and builds the command line, with both display
 * variables removed. The fixture clears a data folder before and after each test. The tests go
 * from a whole headless run, through a content folder with a fault in it, to options that must be
 * refused before any game starts.
 */
#include <gtest/gtest.h>

#include "tests/support/RunCommand.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/BuildFolders.h"

namespace fs = std::filesystem;

namespace {

using test_support::RunResult;

// PLUGLINE_BIN_DIR comes first, and without it the bin folder under BinaryDir() is used. The
// arguments are split by the shell, so paths in them need their own quotes.
RunResult RunGame(const std::string& arguments) {
    const char* binDir = std::getenv("PLUGLINE_BIN_DIR");
    const fs::path binary =
        (binDir ? fs::path(binDir) : fs::path(testing_support::BinaryDir()) / "bin") / "plugline";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + binary.string() + "' " + arguments;
    return test_support::RunCommand(command);
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the process id is in the name, so tests in one process use the same path one after
        // another and depend on it being cleared in between. The folder is not created here; the
        // game or the test does that.
        dataDir = fs::temp_directory_path() / ("plugline-app-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(AppTest, HeadlessRunLoadsTheLoaderThenMainAndExits) {
    const RunResult run = RunGame("--headless --frames 600 -v -v --data-dir '" + dataDir.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // This line is a debug message, which is why the command passes -v twice.
    EXPECT_NE(run.output.find("=====> load"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("headless: 600 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene \"Main\""), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(dataDir / "settings.db"));
}

TEST_F(AppTest, BadContentStopsTheGameWithOneMessage) {
    const fs::path content = dataDir / "content";
    fs::create_directories(content / "scenes");
    // The stream is a temporary, so it is closed at the end of the statement and the file is
    // complete before the game starts.
    std::ofstream(content / "scenes" / "Loader.json")
        << R"({"name": "Loader", "objects": [{"components": [{"type": "Nope"}]}]})";
    const RunResult run = RunGame("--headless --frames 10 --content '" + content.string() + "' --data-dir '" +
                                  dataDir.string() + "'");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(
        run.output.find(
            "content/scenes/Loader.json at /objects/0/components/0/type: unknown component type \"Nope\""),
        std::string::npos)
        << run.output;
}

TEST_F(AppTest, OptionsAreChecked) {
    EXPECT_EQ(RunGame("--help").exitCode, 0);
    const RunResult bad = RunGame("--frames many");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--frames takes a whole number"), std::string::npos) << bad.output;
    EXPECT_EQ(RunGame("--bogus").exitCode, 2);
    // Each entry is an option and a bad value with one space between. The values are wrong in
    // different ways: out of range, not a number, or a fraction where a whole number is needed.
    for (const char* renderer : {"--msaa 3", "--msaa x", "--render-scale 0.1", "--render-scale 2",
                                 "--render-scale half", "--max-fps 9", "--max-fps 1001", "--max-fps 15.5"}) {
        const RunResult wrong = RunGame(renderer);
        EXPECT_EQ(wrong.exitCode, 2) << renderer;
        // The text up to the space is the option itself, so "--msaa 3" has to produce a message
        // with "--msaa takes" in it.
        EXPECT_NE(
            wrong.output.find(std::string(renderer).substr(0, std::string(renderer).find(' ')) + " takes"),
            std::string::npos)
            << wrong.output;
    }
}

}  // namespace
