// plugline --script: the scenarios in tests/scripts play through, one line per expectation; a failing
// expectation stops the run with exit 1, a script that is not one stops it with exit 2.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/BuildFolders.h"

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process on a script file and checks the exit code and the
// report lines it prints. The fixture makes a new temporary folder for each test; Write puts a
// scenario into it, and Play runs the game with a data folder below it and returns a GameRun. The
// tests compare that result with the three outcomes of a run: 0 played through, 1 stopped at a
// failed step, 2 unusable script.
struct GameRun {
    // Stays -1 when the pipe cannot be opened, so a game that never ran is not mistaken for exit
    // 0, 1 or 2.
    int exitCode = -1;
    std::string output;
};

class ScriptRunnerTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plugline-script-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer;
        // dir is taken from the same string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    GameRun Play(const fs::path& script) {
        const char* binDir = std::getenv("PLUGLINE_BIN_DIR");
        const fs::path game =
            (binDir ? fs::path(binDir) : fs::path(testing_support::BinaryDir()) / "bin") / "plugline";
        // Without the display variables the child cannot reach the desktop of the machine. The
        // 2>&1 merges both streams into the one pipe that popen reads.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + game.string() +
                                    "' --headless --script '" + script.string() + "' --data-dir '" +
                                    (dir / "data").string() + "' 2>&1";
        GameRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) {
            const std::string line = buffer.data();
            // rfind with position 0 matches only at the start of the line, so this is a prefix
            // test. Other log lines are dropped, which lets a test compare the whole output.
            if (line.rfind("script:", 0) == 0 || line.rfind("plugline:", 0) == 0) run.output += line;
        }
        // pclose waits for the child and returns a wait status, not the exit code; a child ended
        // by a signal gives -1.
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    fs::path Write(const std::string& text) {
        const fs::path file = dir / "scenario.txt";
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the game opens it.
        std::ofstream(file) << text;
        return file;
    }
    fs::path dir;
};

TEST_F(ScriptRunnerTest, TheShippedScenariosPlayThrough) {
    for (const char* name : {"first-board.txt", "back-key.txt"}) {
        SCOPED_TRACE(name);
        // Progress saved by the first scenario must not carry over into the second.
        fs::remove_all(dir / "data");
        const GameRun run = Play(fs::path(testing_support::SourceDir()) / "tests" / "scripts" / name);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
        // At least one expectation has to hold, so a script that checks nothing does not count as
        // played through.
        EXPECT_NE(run.output.find(": ok\n"), std::string::npos) << run.output;
    }
}

TEST_F(ScriptRunnerTest, TheFirstFailingExpectationEndsTheRun) {
    const GameRun run = Play(Write("wait 1\nexpect stage 1\nexpect stored Gold 999\nexpect stage 1\n"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output,
              "script: line 2: expect stage 1: ok\n"
              "script: line 3: expect stored Gold 999: FAILED (nothing is stored under it)\n"
              "script: 1 expectations held, stopped at a failure\n");
}

TEST_F(ScriptRunnerTest, ABadScriptSaysWhichLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"wait 1\njump high\n", "line 2: unknown step \"jump\""},
        {"tap \"Start\n", "line 1: a quote is not closed"},
        {"drag 1 2 3 4\n", "line 1: drag takes PLUG to SOCKET, or X Y to X Y"},
        {"expect stage one\n", "line 1: expect stage takes a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const GameRun run = Play(Write(c.text));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
    const GameRun missing = Play(dir / "nowhere.txt");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
}

TEST_F(ScriptRunnerTest, AnElementThatIsNotThereFailsTheTap) {
    const GameRun run = Play(Write("wait 1\ntap NoSuchButton\nexpect stage 1\n"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 2: tap NoSuchButton: FAILED (nothing is named so)"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("line 3"), std::string::npos) << run.output;
}

}  // namespace
