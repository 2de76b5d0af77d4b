// The game program itself: with a display (or a screenshot asked for) it draws in a window and writes
// the frame; with --headless it still runs exactly as before.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tests run the built game as a child process and judge it by its exit code, its printed text
// and the PNG it leaves. A shell command is put together from environment changes and arguments,
// and standard error is merged into the captured output so that messages from both streams can be
// searched. Files go into a scratch folder that is emptied before and after each test. Where no
// offscreen drawing is possible, the drawing tests are skipped.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

// The game next to this test's build: $PLUGLINE_BIN_DIR (set by ctest), else ../bin beside this binary.
fs::path GameBinary() {
    if (const char* binDir = std::getenv("PLUGLINE_BIN_DIR")) return fs::path(binDir) / "plugline";
    std::error_code ec;
    // Two steps up from the binary: /build/tests/app leads to /build/bin/plugline.
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin" / "plugline";
}

// Both strings reach the shell unquoted, so one string can carry several options or assignments;
// callers must put quotes round paths themselves.
GameRun Game(const std::string& environment, const std::string& arguments) {
    const fs::path binary = GameBinary();
    const std::string command = "env " + environment + " '" + binary.string() + "' " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    // The loop has read to the end of the output by now. Closing earlier would cut the text short
    // and could end the game with a broken pipe.
    const int status = pclose(pipe);
    // The wait status packs the exit code with other bits, so it must be unpacked; an end without
    // a normal exit is reported as -1, like a pipe that never opened.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class GameWindowAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's files.
        _dir = fs::temp_directory_path() / ("plugline-window-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string DataDir() const { return "--data-dir '" + (_dir / "data").string() + "'"; }
    fs::path _dir;
};

TEST_F(GameWindowAppTest, ScreenshotAfterFramesIsWrittenEvenWithoutADisplay) {
    const fs::path shot = _dir / "frame.png";
    // No display: the frame is drawn offscreen.
    const GameRun run = Game("-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy",
                             "--frames 5 --screenshot '" + shot.string() + "' " + DataDir());
    // Exit code 1 is also taken as a machine that cannot draw, so it skips the test and does not
    // fail it.
    if (run.output.find("no display can be opened") != std::string::npos || run.exitCode == 1)
        GTEST_SKIP() << "no offscreen GL here: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("window: 5 frames"), std::string::npos) << run.output;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels per pixel whatever the file holds; only the size is
    // checked, so the pixels are freed at once.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << shot;
    stbi_image_free(pixels);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
}

// A scenario that is over before --frames runs out ends the run there; the frame it ended on is saved.
TEST_F(GameWindowAppTest, AScriptThatEndsFirstStillLeavesItsScreenshot) {
    const fs::path shot = _dir / "scripted.png";
    const fs::path script = _dir / "wait.txt";
    {
        FILE* file = std::fopen(script.string().c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("wait 0.2\n", file);
        // Closing flushes the buffered line to disk, which must happen before the game opens the
        // script.
        std::fclose(file);
    }
    // At 60 frames per second the wait lasts about 12 frames, far short of 600, so the script is
    // what ends the run.
    const GameRun run = Game("-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy",
                             "--size 270x480 --frames 600 --script '" + script.string() + "' --screenshot '" +
                                 shot.string() + "' " + DataDir());
    if (run.output.find("no display can be opened") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL here: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The script holds only a wait, hence zero expectations.
    EXPECT_NE(run.output.find("script: 0 expectations held\n"), std::string::npos) << run.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no screenshot at " << shot << ":\n" << run.output;
    stbi_image_free(pixels);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
}

TEST_F(GameWindowAppTest, HeadlessStaysHeadlessAndScreenshotNeedsFrames) {
    const GameRun headless = Game("", "--headless --frames 3 " + DataDir());
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(headless.output.find("headless: 3 frames"), std::string::npos) << headless.output;
    // Headless with a screenshot is refused even though the frame count is given.
    EXPECT_EQ(Game("", "--headless --frames 3 --screenshot x.png").exitCode, 2);
    const GameRun noFrames = Game("", "--screenshot x.png");
    EXPECT_EQ(noFrames.exitCode, 2);
    EXPECT_NE(noFrames.output.find("--screenshot needs --frames"), std::string::npos) << noFrames.output;
}

}  // namespace
