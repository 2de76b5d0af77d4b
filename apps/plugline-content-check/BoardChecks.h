#pragma once
// Every board of the content, solved where it cannot disturb anything, and the verdicts to print.
#include <string>
#include <vector>

#include "apps/plugline-content-check/PlayProof.h"
#include "game/debug/BoardMeasure.h"

namespace content_check {

struct BoardVerdict {
    std::string path;
    bool solved = false;   // the solver found an arrangement
    bool played = false;   // the board is in a stage, so play can prove it
    bool won = true;       // every play of it won (boards used by several stages are played in each)
    std::string solution;  // the moves, or why the board is refused
    std::string playDetail;
    std::vector<std::string> ruleFaults;  // content rules the board breaks (with file and field)
    long states = 0;
    std::size_t moves = 0;
    game::BoardDifficulty difficulty;  // measured for boards the solver solved
    std::string fingerprint;           // the puzzle it poses, colours and sides set aside
};

struct BoardsReport {
    std::vector<BoardVerdict> boards;  // in template order
    std::vector<StagePlay> stages;     // the stages of the running funnel, with their boards
    std::string error;                 // set when the boards could not be looked at
};

BoardsReport SolveBoards(const std::string& root, long maxStates);
// Adds a stage of its own for every board in no stage, to be played alone.
void AddBoardsInNoStage(BoardsReport& report);
void ApplyPlay(BoardsReport& report, const std::vector<std::vector<BoardPlay>>& plays);
// Prints one verdict per board, the boards that repeat another's puzzle and the summary; returns the
// exit status.
int PrintVerdicts(const BoardsReport& report, bool played);
// The difficulty of every solved board, in play order (stage by stage, then the boards in no stage),
// as tab-separated columns with a header line.
std::string DifficultyTable(const BoardsReport& report);

}  // namespace content_check
