#pragma once
// Proof by play: a board counts as solvable only once the level bot has won it in the real game,
// headless, through the same touches a player makes, physics included, with the board at its place in
// its stage. Each stage is played in a process of its own, started from a save at that stage, so that
// stages run side by side and one cannot disturb another.
#include <string>
#include <vector>

namespace content_check {

struct PlayRequest {
    std::string program;  // this checker, run again in play mode
    std::string contentRoot;
    long maxStates = 0;
    int jobs = 1;
};

struct StagePlay {
    int stage = 0;                    // 0-based stage index; -1: its one board played alone
    std::vector<std::string> boards;  // its boards, in order
};

// What play showed for one board: won, or what went wrong ("" when the board was never reached).
struct BoardPlay {
    bool won = false;
    std::string detail;
};

// Plays every stage, `jobs` at a time; the result is in the order of `stages`, then board position.
std::vector<std::vector<BoardPlay>> PlayStages(const PlayRequest& request,
                                               const std::vector<StagePlay>& stages);

// Play mode of the checker: writes a save at `stage` (into `dataDir`, or a store that keeps nothing),
// starts the game from it and lets the bot play that one stage. One line per board on stdout:
// "board <path>: won by play ..." or "board <path>: not proven by play: ...". Returns 0 when it won.
// With `boardAlone`, every funnel is replaced by one stage of that board (a board in no stage), or of
// `copies` of it in a row.
int PlayOneStage(const std::string& contentRoot, const std::string& dataDir, int stage, long maxStates,
                 const std::string& boardAlone = {}, int copies = 1);

}  // namespace content_check
