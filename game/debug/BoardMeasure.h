#pragma once
// What the content check measures of a board beyond whether it can be solved: how hard it is, and a
// fingerprint of the puzzle it poses, so that a board that only repaints (or mirrors) another is caught.
//
// Difficulty: score = plugs × (1 + wrong share) + mechanics.
// - plugs: the moves of the solver's plan (the work a player must do at least);
// - wrong share: of the first moves open at the start (a free plug into a free socket it fits), the
//   share that no winning arrangement contains: how often a natural first try leads nowhere, which
//   costs undoing, so it scales the work;
// - mechanics: how many kinds of idea the board asks to keep in mind at once (mixing, a switching
//   source, a plug that starts in the wrong place, a sliding socket, a relay or a joint, a socket on a
//   cable, cables of several lengths to choose from, lasers, powered machines).
// The winning arrangements the search met are counted too (shown, not scored: many of them often
// come from spare plugs that may lie anywhere).
#include <string>
#include <vector>

#include "game/debug/BoardModel.h"

namespace game {

struct BoardDifficulty {
    std::size_t plugs = 0;
    long solutions = 0;            // winning arrangements the search met
    bool solutionsCapped = false;  // the budget ran out before every arrangement was seen
    int firstMoves = 0;
    int wrongFirstMoves = 0;
    std::vector<std::string> mechanics;

    double WrongShare() const {
        return firstMoves > 0 ? static_cast<double>(wrongFirstMoves) / firstMoves : 0.0;
    }
    double Score() const {
        return static_cast<double>(plugs) * (1.0 + WrongShare()) + static_cast<double>(mechanics.size());
    }
};

// `plannedMoves`: the length of the solver's plan for this board.
BoardDifficulty MeasureDifficulty(const BoardModel& model, std::size_t plannedMoves, long maxStates);

// The board's puzzle as text: every socket (where, what it gives or wants, which others it is joined
// to for good, where it slides), every cable (its length, where its plugs start when plugged), every
// beam and everything standing on the floor, with positions relative to the board and rounded to
// 5 cm, and colours named by their order of appearance. Taken both ways round (left for right), the
// smaller text is kept: two boards with the same fingerprint are the same puzzle up to a change of
// colours and a mirror.
std::string BoardFingerprint(const BoardModel& model);

// Pairs of boards (by index) whose fingerprints are equal; each board pairs with the first one it copies.
std::vector<std::pair<std::size_t, std::size_t>> SamePuzzles(const std::vector<std::string>& fingerprints);

}  // namespace game
