/*
 * Solves each board template in a headless engine of its own and turns the findings into verdicts,
 * an exit status and a difficulty table. A BoardsReport carries all state between the steps:
 * SolveBoards fills it, AddBoardsInNoStage appends stages for play, ApplyPlay folds the play
 * results back in, and the printing functions only read it. Plays are matched to stages by index,
 * so the stage list must stay as it is between the play and ApplyPlay.
 */
#include "apps/plugline-content-check/BoardChecks.h"

#include <cstdio>
#include <iomanip>
#include <set>
#include <sstream>

#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StageConfig.h"
#include "game/debug/BoardModel.h"
#include "game/debug/BoardRules.h"
#include "game/debug/LevelSolver.h"
#include "game/levels/SegmentView.h"

namespace content_check {
namespace {

// Only components on the template's root count; a SegmentView on a child does not make the
// template a board.
bool IsBoard(const engine::TemplateSpec& desc) {
    for (const auto& component : desc.root.components)
        if (component.type == "SegmentView") return true;
    return false;
}

}  // namespace

// Every board, spawned far from the stage so that nothing of the running game touches it.
BoardsReport SolveBoards(const std::string& root, long maxStates) {
    BoardsReport report;
    engine::EngineOptions options;
    options.contentRoot = root;
    // Settings in memory keep this run away from any stored progress. The content check is off
    // because Run calls this only after its own check found no faults.
    options.inMemorySettings = true;
    options.checkContent = false;
    engine::Engine engine(options);
    engine::LogCapture quiet;
    engine::Log::SetConsoleEnabled(false);
    engine.LoadSceneNow("Main");
    engine.RunFrames(2);
    auto* colors = engine.SceneContainer().Resolve<game::ElectroColorsConfig>();
    auto* segments = engine.SceneContainer().Resolve<game::SegmentsConfig>();
    if (auto* stages = engine.SceneContainer().Resolve<std::vector<game::StageConfig*>>())
        for (std::size_t s = 0; s < stages->size(); ++s) {
            // A null stage entry still gets a StagePlay with no boards, so a position in
            // report.stages equals the stage index that is later passed to --play-stage.
            StagePlay stage{static_cast<int>(s), {}};
            if ((*stages)[s])
                for (const auto& path : (*stages)[s]->segmentPaths) stage.boards.push_back(path.path);
            report.stages.push_back(stage);
        }
    engine::Log::SetConsoleEnabled(true);
    if (!colors) {
        report.error = "the Main scene binds no colour palette; boards cannot be checked";
        return report;
    }
    for (const std::string& path : engine.Content().TemplatePaths()) {
        // Templates that are not boards are passed over before anything is spawned, so they leave
        // no verdict at all.
        if (!IsBoard(engine.Content().Template(path))) continue;
        BoardVerdict verdict;
        verdict.path = path;
        engine::Log::SetConsoleEnabled(false);
        engine::GameObject* board =
            engine::Instantiate(path, nullptr, {1000.0f, 0.0f, 1000.0f}, engine::Quat(1, 0, 0, 0));
        engine.RunFrames(60);  // first frames: sources lock, plugs that start connected plug themselves in
        // Used without a null check: IsBoard has already seen a SegmentView on this template's
        // root.
        auto* segment = board->GetComponent<game::SegmentView>();
        const game::BoardModel model = game::BoardModel::Build(*segment, *colors);
        verdict.fingerprint = game::BoardFingerprint(model);
        for (const engine::ContentError& fault :
             game::CheckBoardRules(engine.Content().Template(path), model, *colors, segments))
            verdict.ruleFaults.push_back(fault.what());
        // The solver runs only on boards that keep the content rules. A board that breaks one
        // stays unsolved, so PrintVerdicts refuses it and it gets no difficulty.
        if (verdict.ruleFaults.empty()) {
            const game::BoardSolution solution = game::LevelSolver(*segment, *colors).Solve(maxStates);
            verdict.solved = solution.solved;
            verdict.solution = solution.description;
            verdict.states = solution.statesTried;
            verdict.moves = solution.moves.size();
            if (solution.solved)
                verdict.difficulty = game::MeasureDifficulty(model, verdict.moves, maxStates);
        } else {
            // One fault reads "breaks 1 content rule (above)", two read "breaks 2 content rules
            // (above)". "Above" holds because PrintVerdicts prints the faults before this text.
            verdict.solution = "breaks " + std::to_string(verdict.ruleFaults.size()) + " content rule" +
                               (verdict.ruleFaults.size() == 1 ? "" : "s") + " (above)";
        }
        engine::Log::SetConsoleEnabled(true);
        report.boards.push_back(verdict);
        // Every board is spawned at the same spot, so this one is destroyed and a frame is run
        // before the next takes its place.
        engine::Destroy(board);
        engine.RunFrames(1);
    }
    return report;
}

// Only solved boards get a stage here; an unsolved one is refused whatever play would show. This
// has to run before the play, because PrintVerdicts takes a solved board that no play has touched
// as won.
void AddBoardsInNoStage(BoardsReport& report) {
    for (const BoardVerdict& board : report.boards) {
        bool staged = false;
        for (const StagePlay& stage : report.stages)
            for (const std::string& path : stage.boards) staged = staged || path == board.path;
        if (!staged && board.solved) report.stages.push_back({-1, {board.path}});
    }
}

// A board used by several stages must win in each. `won` starts true and the first loss clears it;
// after that neither a later win nor a later loss changes the detail, so the first loss is the one
// reported. A loss does replace a note left by an earlier win.
void ApplyPlay(BoardsReport& report, const std::vector<std::vector<BoardPlay>>& plays) {
    for (std::size_t s = 0; s < report.stages.size() && s < plays.size(); ++s) {
        const StagePlay& stage = report.stages[s];
        for (std::size_t b = 0; b < stage.boards.size(); ++b)
            for (BoardVerdict& verdict : report.boards) {
                if (verdict.path != stage.boards[b]) continue;
                verdict.played = true;
                // A missing result counts as a loss. In the search below, the space before the 0
                // matters: " 10 replans" contains "0 replans" but not " 0 replans", so a win with
                // ten replans is still told.
                const bool won = b < plays[s].size() && plays[s][b].won;
                // A win that needed a new plan after something let go is told, not hidden.
                if (won && verdict.won && plays[s][b].detail.find(" 0 replans") == std::string::npos)
                    verdict.playDetail = plays[s][b].detail;
                if (!won && verdict.won) {
                    verdict.won = false;
                    const std::string detail =
                        b < plays[s].size() ? plays[s][b].detail : std::string("not played");
                    // Indexes are 0-based inside and 1-based in print: stage 2 with b = 0 reads
                    // "stage 3, board 1: ...".
                    verdict.playDetail = (stage.stage < 0 ? std::string("played alone")
                                                          : "stage " + std::to_string(stage.stage + 1) +
                                                                ", board " + std::to_string(b + 1)) +
                                         ": " + detail;
                }
            }
    }
}

int PrintVerdicts(const BoardsReport& report, bool played) {
    int refused = 0, unproven = 0, proven = 0;
    for (const BoardVerdict& board : report.boards) {
        for (const std::string& fault : board.ruleFaults) std::printf("error: %s\n", fault.c_str());
        // Tested first, so a refused board that also lost in its stage is counted once, as
        // refused, and not again as unproven.
        if (!board.solved) {
            ++refused;
            std::printf("error: board %s: %s\n", board.path.c_str(), board.solution.c_str());
        } else if (!played) {
            std::printf("board %s: solved, %zu moves (%ld states), not played\n%s", board.path.c_str(),
                        board.moves, board.states, board.solution.c_str());
        } else if (!board.won) {
            ++unproven;
            std::printf("error: board %s: the solver's arrangement lost in play: %s\n%s", board.path.c_str(),
                        board.playDetail.c_str(), board.solution.c_str());
        } else {
            ++proven;
            std::printf("board %s: solvable, proven by play, %zu moves (%ld states)%s%s\n%s",
                        board.path.c_str(), board.moves, board.states, board.playDetail.empty() ? "" : "; ",
                        board.playDetail.c_str(), board.solution.c_str());
        }
    }
    // Fingerprints are collected in board order, so the index pairs that come back can be used
    // directly on report.boards.
    std::vector<std::string> fingerprints;
    for (const BoardVerdict& board : report.boards) fingerprints.push_back(board.fingerprint);
    const auto copies = game::SamePuzzles(fingerprints);
    for (const auto& [first, copy] : copies)
        std::printf("error: board %s is the same puzzle as %s with other colours or mirrored\n",
                    report.boards[copy].path.c_str(), report.boards[first].path.c_str());
    std::printf(
        "boards: %zu checked, %d proven by play, %d not proven, %d refused, %zu repeating another%s\n",
        report.boards.size(), proven, unproven, refused, copies.size(),
        played ? "" : " (no play: --no-play)");
    // The conditional binds last: 0 needs every condition, `played` among them, so a run without
    // play returns 1 even when every board was solved.
    return refused == 0 && unproven == 0 && copies.empty() && played ? 0 : 1;
}

std::string DifficultyTable(const BoardsReport& report) {
    std::ostringstream out;
    out << "stage\tboard\tplugs\tsolutions\tfirst_moves\twrong_first_moves\twrong_share\tmechanics\t"
           "mechanic_list\tdifficulty\n";
    // A "+" after the solutions means the count was capped, so 50 becomes "50+". The two-decimal
    // format stays set on the stream and therefore also applies to a floating-point score.
    auto row = [&](const std::string& stage, const BoardVerdict& board) {
        const game::BoardDifficulty& d = board.difficulty;
        std::string kinds;
        for (const std::string& kind : d.mechanics) kinds += (kinds.empty() ? "" : ", ") + kind;
        out << stage << "\t" << board.path << "\t" << d.plugs << "\t" << d.solutions
            << (d.solutionsCapped ? "+" : "") << "\t" << d.firstMoves << "\t" << d.wrongFirstMoves << "\t"
            << std::fixed << std::setprecision(2) << d.WrongShare() << "\t" << d.mechanics.size() << "\t"
            << (kinds.empty() ? "-" : kinds) << "\t" << d.Score() << "\n";
    };
    std::set<std::string> listed;
    for (const StagePlay& stage : report.stages) {
        // Stages numbered -1 were added only for play. Skipping them leaves their boards out of
        // `listed`, so they come last with "-" as their stage.
        if (stage.stage < 0) continue;
        // A board used by two stages gets a row in each, since `listed` only keeps it out of the
        // final loop.
        for (const std::string& path : stage.boards)
            for (const BoardVerdict& board : report.boards)
                if (board.path == path && board.solved) {
                    row(std::to_string(stage.stage + 1), board);
                    listed.insert(path);
                }
    }
    for (const BoardVerdict& board : report.boards)
        if (board.solved && !listed.count(board.path)) row("-", board);
    return out.str();
}

}  // namespace content_check
