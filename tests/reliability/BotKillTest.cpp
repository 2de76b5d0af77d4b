// The level bot plays while the game is killed with SIGKILL at random moments and started again on the
// same data folder. After every kill the store opens cleanly, the stage reached never goes back, and
// every stage the bot saw won is kept. PLUGLINE_KILLS (default 5) and PLUGLINE_KILL_SEED set the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/support/BuildFolders.h"

namespace fs = std::filesystem;

namespace {

fs::path Game() {
    const char* binDir = std::getenv("PLUGLINE_BIN_DIR");
    return (binDir ? fs::path(binDir) : fs::path(testing_support::BinaryDir()) / "bin") / "plugline";
}

// Starts the bot on `data`, output to `log`; returns the process.
pid_t StartBot(const fs::path& data, const fs::path& log, int stages) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(120);
    dup2(fd, 1);
    dup2(fd, 2);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string game = Game().string(), dir = data.string(), count = std::to_string(stages);
    execl(game.c_str(), game.c_str(), "--headless", "--autoplay", "--stages", count.c_str(), "--data-dir",
          dir.c_str(), static_cast<char*>(nullptr));
    _exit(121);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The highest stage number the bot printed as won.
int LastWon(const std::string& output) {
    static const std::regex won(R"(stage (\d+): \d+ boards, [0-9.]+ s simulated, won)");
    int last = 0;
    for (std::sregex_iterator it(output.begin(), output.end(), won), end; it != end; ++it)
        last = std::max(last, std::stoi((*it)[1]));
    return last;
}

// The bot's own account of why it stopped.
std::string LastBotLine(const std::string& output) {
    std::string last;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("bot: stage", 0) == 0) last = line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return last.empty() ? "(no reason given)" : last;
}

struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "plugline-kill-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

TEST(BotKill, KilledAtRandomMomentsTheGameLosesNothingCommittedAndNeverGoesBack) {
    const int kills = reliability::Knob("PLUGLINE_KILLS", 5);
    std::mt19937 random(static_cast<unsigned>(reliability::Knob("PLUGLINE_KILL_SEED", 19)));
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path data = dir.path / "data", log = dir.path / "bot.log";
    int stage = 0;  // the stage the store held after the previous start
    int gaveUp = 0;
    int wonSoFar = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const pid_t pid = StartBot(data, log, 1000);
        ASSERT_GT(pid, 0);
        // Anywhere from loading the content to the middle of a later board.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 4000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const std::string output = ReadAll(log);
        // The bot may give up on a board before the kill comes (a fault of its own, reported here and
        // counted); the store must hold up either way.
        ASSERT_TRUE(WIFSIGNALED(status) || WIFEXITED(status)) << "status " << status;
        if (WIFEXITED(status)) {
            ++gaveUp;
            std::printf("bot kill: the bot stopped on its own before kill %d: %s\n", kill + 1,
                        LastBotLine(output).c_str());
        }
        EXPECT_EQ(output.find("Progress cannot be saved"), std::string::npos) << output;
        EXPECT_EQ(output.find("could not be used"), std::string::npos) << output;
        // The bot prints a win just before the stage index is stored.
        wonSoFar = std::max(wonSoFar, LastWon(output) - 1);

        engine::LogCapture capture;
        engine::Log::SetConsoleEnabled(false);
        {
            engine::StoredSettings store(data / "settings.db");
            engine::Log::SetConsoleEnabled(true);
            EXPECT_TRUE(store.MovedAsideFile().empty());
            EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
            const int now = store.GetInt("Stage");
            EXPECT_GE(now, stage) << "progress went back";
            EXPECT_GE(now, wonSoFar) << "a stage the bot won was lost";
            EXPECT_GE(store.GetInt("Gold"), 0);
            stage = now;
        }
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
    // Left alone at last, the game resumes where the store says and plays on.
    const pid_t pid = StartBot(data, log, 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string output = ReadAll(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex("stage " + std::to_string(stage + 1) + "[: ]")))
        << "the game did not resume at stage " << stage + 1 << ": " << output;
    engine::StoredSettings store(data / "settings.db");
    const bool won = WEXITSTATUS(status) == 0;
    EXPECT_EQ(store.GetInt("Stage"), won ? stage + 1 : stage) << output;
    if (!won)
        std::printf("bot kill: the bot stopped on its own after the last start: %s\n",
                    LastBotLine(output).c_str());
    std::printf("bot kill: %d kills, stage %d reached, the bot gave up on its own %d times\n", kills,
                store.GetInt("Stage") + 1, gaveUp + (won ? 0 : 1));
}

}  // namespace
