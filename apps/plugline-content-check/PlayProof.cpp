/*
 * Proves boards by running this same program again, one child process per stage. In the parent,
 * PlayStages hands stages to worker threads, and each calls PlayInChild, which builds a command
 * line, collects the child's output and reads the verdict lines from it. In the child,
 * PlayOneStage prepares the save and lets the bot play while those lines are printed. The line
 * format is the only channel for verdicts, so the printing and the parsing must change together.
 */
#include "apps/plugline-content-check/PlayProof.h"

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/config/StageConfig.h"
#include "game/config/StagesSet.h"
#include "game/core/StoredKeys.h"
#include "game/debug/AutoPlayer.h"
#include "game/levels/StagesInstaller.h"

namespace content_check {
namespace {

// How long a stage may take in simulated time before its play counts as lost (the bot's own limit per
// stage is shorter; this only stops a run that never ends).
constexpr int kMaxFrames = 60 * 60 * 10;

// Makes one shell word of any text. A quote inside closes the word, adds an escaped quote and
// opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::vector<BoardPlay> PlayInChild(const PlayRequest& request, const StagePlay& stage) {
    std::vector<BoardPlay> result(stage.boards.size());
    // A negative stage means a single board played alone, so its board list must not be empty.
    const std::string which = stage.stage >= 0 ? " --play-stage " + std::to_string(stage.stage)
                                               : " --play-board " + Quoted(stage.boards.front());
    // A save of its own for every play: nothing is shared between plays running side by side.
    std::string dataDir = (std::filesystem::temp_directory_path() / "plugline-play-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on dataDir holds the name of the directory
    // that was created.
    if (!::mkdtemp(dataDir.data())) {
        for (BoardPlay& board : result) board.detail = "no temporary directory for the play's save";
        return result;
    }
    // stderr is merged into the pipe so that an error message of the child can end up in `tail`
    // and explain boards that got no verdict.
    const std::string command = Quoted(request.program) + which + " --content " +
                                Quoted(request.contentRoot) + " --data-dir " + Quoted(dataDir) +
                                " --max-states " + std::to_string(request.maxStates) + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    // Removes the save on every return below. On the normal path that happens after pclose, when
    // the child no longer uses the directory.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } cleanup{dataDir};
    if (!pipe) {
        for (BoardPlay& board : result) board.detail = "the play process could not be started";
        return result;
    }
    std::string output, tail;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    // "board <path>: won by play ..." / "board <path>: not proven by play: ..."
    std::size_t start = 0;
    // Keeps repeated boards apart. For a stage A, B, A the second line for A is searched from
    // index 2 on and fills the third result instead of overwriting the first.
    std::size_t next = 0;  // boards of a stage are played in order
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        // Other output is kept only as the last line worth showing; the two kinds of line named
        // here are left out of that.
        if (line.rfind("board ", 0) != 0) {
            if (!line.empty() && line.rfind("L_", 0) != 0 && line != "segment invoke") tail = line;
            continue;
        }
        // The path starts after the six characters of "board ". In "board a/b: won by play" the
        // colon is at 9, so the path is the 3 characters from 6 and the verdict starts at 11.
        const std::size_t colon = line.find(": ", 6);
        if (colon == std::string::npos) continue;
        const std::string path = line.substr(6, colon - 6);
        const std::string verdict = line.substr(colon + 2);
        for (std::size_t b = next; b < stage.boards.size(); ++b)
            if (stage.boards[b] == path) {
                result[b].won = verdict.rfind("won by play", 0) == 0;
                result[b].detail = verdict;
                next = b + 1;
                break;
            }
    }
    // Boards without a verdict line stay lost. The reason given is the child's last other line or,
    // if there was none, its exit status.
    for (BoardPlay& board : result)
        if (!board.won && board.detail.empty())
            board.detail = "not proven by play: the stage's play ended before this board (" +
                           (tail.empty() ? "exit status " + std::to_string(WEXITSTATUS(status)) : tail) + ")";
    return result;
}

}  // namespace

std::vector<std::vector<BoardPlay>> PlayStages(const PlayRequest& request,
                                               const std::vector<StagePlay>& stages) {
    std::vector<std::vector<BoardPlay>> results(stages.size());
    std::mutex lock;
    std::atomic<std::size_t> nextStage{0};
    auto worker = [&] {
        // The atomic counter gives each index to exactly one worker, and a worker ends when it
        // draws an index past the last stage.
        for (std::size_t i = nextStage++; i < stages.size(); i = nextStage++) {
            std::vector<BoardPlay> played = PlayInChild(request, stages[i]);
            // Held only while the result is stored; a lock around PlayInChild would make the plays
            // run one after another.
            std::lock_guard<std::mutex> hold(lock);
            results[i] = std::move(played);
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, request.jobs); ++j) workers.emplace_back(worker);
    // The workers use this function's locals by reference, so all of them must have ended before
    // it returns.
    for (std::thread& t : workers) t.join();
    return results;
}

int PlayOneStage(const std::string& contentRoot, const std::string& dataDir, int stage, long maxStates,
                 const std::string& boardAlone, int copies) {
    engine::EngineOptions options;
    options.contentRoot = contentRoot;
    options.checkContent = false;
    if (dataDir.empty())
        options.inMemorySettings = true;
    else
        options.dataDirectory = dataDir;
    engine::Engine engine(options);
    if (!boardAlone.empty()) {
        // Every funnel becomes one stage of this one board (or of copies of it in a row).
        auto* installer = engine.Content().Find<game::StagesInstaller>("StagesInstaller");
        if (!installer) {
            std::printf("play: the content has no StagesInstaller; a board cannot be played alone\n");
            return 1;
        }
        auto alone = std::make_unique<game::StageConfig>();
        for (int i = 0; i < std::max(1, copies); ++i) alone->segmentPaths.push_back({boardAlone});
        // The content database takes over the new stage; the raw pointer it returns is what the
        // stage sets refer to.
        auto* added =
            static_cast<game::StageConfig*>(engine.Content().AddAsset(std::move(alone), "PlayedAlone"));
        for (game::StagesSet* set : installer->stagesSets)
            if (set) set->stages = {added};
        stage = 0;
    }
    // The save a player has after winning `stage` stages: the game resumes at that stage.
    engine.Settings().SetInt(game::stored_keys::kStage, stage);
    engine.LoadSceneNow(engine.Content().StartScene());
    game::AutoPlayer bot(engine.GetWorld(), 1);
    bot.SetMaxStates(maxStates);
    bot.SetBoardReport(true);
    int frames = 0;
    // The limit is 60 * 60 * 10 = 36000 frames, ten minutes at 60 frames per second. A quit
    // request also ends the loop and, with the bot unfinished, gives status 1.
    while (!bot.Finished() && frames < kMaxFrames && !engine::Application::QuitRequested()) {
        bot.Tick();
        engine.RunFrame(engine.HeadlessFrameStep());
        ++frames;
    }
    if (!bot.Finished()) std::printf("play: stage %d did not end within %d frames\n", stage + 1, kMaxFrames);
    // Output into a pipe is buffered in blocks, so the verdict lines are pushed out before the bot
    // and the engine are torn down.
    std::fflush(stdout);
    return bot.Failed() || !bot.Finished() ? 1 : 0;
}

}  // namespace content_check
