// Loads every scene, template and configuration asset of the game's content and reports every fault
// with its file and place; then proves every board (a template whose root is a SegmentView) solvable:
// the solver finds an arrangement, and the level bot plays each stage through the real game, headless,
// from a save at that stage. A board is solvable only when that play wins it. Exits 0 when everything
// holds, 1 on content faults or boards not proven, 2 when the checker itself cannot work.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "apps/plugline-content-check/BoardChecks.h"
#include "apps/plugline-content-check/PlayProof.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/ContentLocation.h"
#include "game/debug/BoardRules.h"
#include "game/debug/LevelSolver.h"
#include "game/economy/ConfigChecks.h"

namespace {

// The default state budget and the job limit are typed out in this text, so it has to be changed
// along with LevelSolver::kDefaultMaxStates and the default of `jobs` in Run.
const char* kUsage =
    "usage: plugline-content-check [options]\n"
    "  --content DIR      check the content in DIR (default: $PLUGLINE_CONTENT, beside the executable, the "
    "build tree)\n"
    "  --max-states N     the solver's state budget per board (default 2000000); a search cut short\n"
    "                     is reported as \"not proven within N states\" and fails the check\n"
    "  --jobs N           stages played side by side in the proof by play (default: up to 4)\n"
    "  --no-play          the solver only, without proof by play (a quick look; never a pass)\n"
    "  --play-stage K     play stage K (from 0) from a save and report each board, then exit\n"
    "  --play-board PATH  play the board PATH alone, as a stage of its own, then exit\n"
    "  --copies N         with --play-board: a stage of N copies of it in a row\n"
    "  --data-dir DIR     with --play-stage: keep the save in DIR (default: a store that keeps nothing)\n"
    "  --difficulty-table FILE  also write the difficulty of every board to FILE (tab-separated)\n"
    "  --help             show this text\n"
    "exit status: 0 all proven, 1 content faults or boards not proven, 2 the checker could not run\n";

// The whole text must be a number: for "12x" parsing stops at the x and the text is refused, as
// are an empty text and a value too large for long. `out` may already be written when the answer
// is false, so callers must not use it then.
bool ParseNumber(const char* text, long& out, long least) {
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), out);
    return ec == std::errc() && *end == '\0' && out >= least;
}

// Works in stages that each can end the run: options, finding the content, play mode, the content
// check, solving, play and the report. A child started by PlayInChild leaves at the play mode
// branch, so it neither checks the content again nor starts children of its own.
int Run(int argc, char** argv) {
    std::string root;
    std::string dataDir, playBoard, difficultyFile;
    long maxStates = game::LevelSolver::kDefaultMaxStates;
    // hardware_concurrency may return 0 when it does not know; that gives 1 job. Two cores give 2
    // and sixteen give 4.
    long jobs = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    // -1 means not asked for; --play-stage itself accepts nothing below 0.
    long playStage = -1;
    long copies = 1;
    bool play = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Reads the argument after the current option and steps over it only on success. A missing
        // value and a bad one give the same message, and each caller then returns 2.
        auto number = [&](long& out, long least) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out, least)) {
                std::fprintf(stderr, "plugline-content-check: %s takes a whole number of at least %ld\n",
                             arg.c_str(), least);
                return false;
            }
            ++i;
            return true;
        };
        // An option that takes a text but stands last on the command line matches neither this
        // branch nor the next and ends as an unknown option.
        if (arg == "--difficulty-table" && i + 1 < argc) {
            difficultyFile = argv[++i];
        } else if ((arg == "--content" || arg == "--data-dir" || arg == "--play-board") && i + 1 < argc) {
            (arg == "--content" ? root : arg == "--data-dir" ? dataDir : playBoard) = argv[++i];
        } else if (arg == "--max-states") {
            if (!number(maxStates, 1)) return 2;
        } else if (arg == "--jobs") {
            if (!number(jobs, 1)) return 2;
        } else if (arg == "--copies") {
            if (!number(copies, 1)) return 2;
        } else if (arg == "--play-stage") {
            if (!number(playStage, 0)) return 2;
        } else if (arg == "--no-play") {
            play = false;
        } else if (arg == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else {
            std::fprintf(stderr, "plugline-content-check: unknown option \"%s\"\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    // The same places the game looks at: --content, $PLUGLINE_CONTENT, beside the executable, the build tree.
    const engine::ContentLocation location = engine::FindContent(root, engine::ExecutablePath(argv[0]));
    if (!location.Found()) {
        std::fprintf(stderr, "plugline-content-check: no content found (looked at %s)\n",
                     location.how.c_str());
        return 2;
    }
    // From here on root is the directory that was found, so the children get it through --content
    // and do not search for themselves.
    root = location.root.string();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "plugline-content-check: no content directory at \"%s\"\n", root.c_str());
        return 2;
    }
    // With --play-board alone playStage is still -1 and is raised to 0. If both options are given
    // the board wins, since PlayOneStage then sets the stage to 0 itself.
    if (playStage >= 0 || !playBoard.empty())
        return content_check::PlayOneStage(root, dataDir, static_cast<int>(std::max(0L, playStage)),
                                           maxStates, playBoard, static_cast<int>(copies));

    std::size_t faults = 0;
    {
        // The inner scope lets go of this database before SolveBoards loads the content again
        // through an engine; only the number of faults is carried out.
        engine::ContentDatabase content(root);
        std::vector<engine::ContentError> errors = content.LoadAndCheckAllCollecting();
        // The tuning rules are checked only on content that loaded without errors, while the
        // economy checks below run either way.
        if (errors.empty())
            for (auto& fault : game::CheckTuningRules(content)) errors.push_back(std::move(fault));
        for (const auto& fault : errors) std::printf("error: %s\n", fault.what());
        const std::vector<std::string> economy = game::CheckEconomyConfigs(content);
        for (const std::string& fault : economy) std::printf("error: %s\n", fault.c_str());
        std::printf("content check: %zu scenes, %zu templates, %zu faults\n", content.SceneNames().size(),
                    content.TemplatePaths().size(), errors.size() + economy.size());
        faults = errors.size() + economy.size();
    }
    // Solving and playing switch the engine's content check off, so faulty content must not get
    // past this point.
    if (faults > 0) return 1;

    content_check::BoardsReport boards = content_check::SolveBoards(root, maxStates);
    if (!boards.error.empty()) {
        std::printf("error: %s\n", boards.error.c_str());
        return 1;
    }
    if (play) {
        content_check::PlayRequest request{"/proc/self/exe", root, maxStates, static_cast<int>(jobs)};
        // The play process is this program; /proc/self/exe names it wherever it was started from.
        std::error_code ignored;
        // Read here, in this process, because the command is later run by a shell, where
        // /proc/self would mean the shell.
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
        if (!self.empty()) request.program = self.string();
        // The added stages must be in the list before it is played, since ApplyPlay pairs results
        // and stages by position.
        content_check::AddBoardsInNoStage(boards);
        content_check::ApplyPlay(boards, content_check::PlayStages(request, boards.stages));
    }
    const int status = content_check::PrintVerdicts(boards, play);
    const std::string table = content_check::DifficultyTable(boards);
    std::printf("difficulty:\n%s", table.c_str());
    if (!difficultyFile.empty()) {
        std::FILE* file = std::fopen(difficultyFile.c_str(), "w");
        // fclose is checked as well because buffered text may fail to be written only then. A
        // table that cannot be written gives 2, whatever the verdicts were.
        if (!file || std::fputs(table.c_str(), file) < 0 || std::fclose(file) != 0) {
            std::fprintf(stderr, "plugline-content-check: cannot write the difficulty table to \"%s\"\n",
                         difficultyFile.c_str());
            return 2;
        }
    }
    return status;
}

}  // namespace

// An exception ends with 2, apart from the 1 used for content faults. In a child the message
// reaches the parent through the merged stderr and can become the reason shown for its boards.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plugline-content-check: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "plugline-content-check: stopped by an unknown error\n");
    }
    return 2;
}
