// Which plug a press chooses: the smallest squared distance from the point the finger's ray hit, a
// plug in a socket counting as farther away, within reach, the earlier one on a tie.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

// Three short cables whose far plugs cannot be picked up (both pins hidden), so that each cable offers
// exactly one plug, and a socket to hold the plugs that should count as plugged in. The cables lie in
// one place (they pass through each other), so that plugs put at one point are there exactly.
const char* kSelectionBoard = R"({
  "name": "SelectionBoard",
  "components": [{"type": "SegmentView"}],
  "children": [
    {"name": "Camera", "position": [0, 3.0, -2.3], "rotation": [55, 0, 0], "components": [{"type": "Camera"}]},
    {"template": "props/Floor", "name": "Floor"},
    {"template": "boxes/Socket", "name": "Holder", "position": [0, 0.3, 1.4]},
    {"template": "cables/MicroCable", "name": "A", "position": [0, 0.04, 1.2], "set": {"Tip1/Point/MalePin": {"active": false}}},
    {"template": "cables/MicroCable", "name": "B", "position": [0, 0.04, 1.2], "set": {"Tip1/Point/MalePin": {"active": false}}},
    {"template": "cables/MicroCable", "name": "C", "position": [0, 0.04, 1.2], "set": {"Tip1/Point/MalePin": {"active": false}}}
  ]
})";

const Vec3 kPress{0.0f, 0.0f, -0.5f};

struct Plug {
    float squaredDistance;  // from the press point
    float angle = 0.0f;     // direction of the offset, degrees about the vertical
    bool plugged = false;
    bool pinsHidden = false;
};

struct SelectionCase {
    const char* name;
    std::vector<Plug> plugs;  // cables A, B, C in this order (hierarchy order)
    int chosen;               // index into plugs, -1 for none
};

const std::vector<SelectionCase> kCases = {
    {"nearest wins", {{2.0f, 0}, {0.5f, 120}, {1.0f, 240}}, 1},
    {"free at 2.5 beats plugged at 2 (counts 3)", {{2.0f, 0, true}, {2.5f, 180}}, 1},
    {"plugged at 1 (counts 2) beats free at 2.5", {{1.0f, 0, true}, {2.5f, 180}}, 0},
    {"plugged at 3.5 is out of reach", {{3.5f, 0, true}}, -1},
    {"free at 3.9 is in reach", {{3.9f, 0}}, 0},
    {"free at 4.1 is out of reach", {{4.1f, 0}}, -1},
    {"hidden pins are never chosen", {{0.1f, 0, false, true}, {1.0f, 180}}, 1},
    {"a tie goes to the earlier plug", {{1.0f, 30}, {1.0f, 30}, {1.0f, 30}}, 0},
    {"a tie among the rest goes to the earlier", {{1.0f, 30, false, true}, {1.0f, 30}, {1.0f, 30}}, 1},
};

const char* const kNames[3] = {"A", "B", "C"};

CableBoard::Options SelectionBoard() {
    return {"boards/SelectionBoard", false, {{"boards/SelectionBoard", kSelectionBoard}}};
}

// The rule's own numbers (reach 2, penalty 1), which the shipped tuning scales down to the board.
void UseRuleDefaults(CableBoard& board) {
    const game::InputConfig defaults;
    board.TouchTuning().grabCableTipDistance = defaults.grabCableTipDistance;
    board.TouchTuning().grabCableAttachedDistancePenalty = defaults.grabCableAttachedDistancePenalty;
}

game::CableTipView& TipOf(CableBoard& board, int i) {
    return board.Tip(std::string(kNames[i]) + "/Tip0");
}

// Every body of every cable held still; the plugs of the case put in place, the others far away.
void Lay(CableBoard& board, const std::vector<Plug>& plugs, const Vec3& press) {
    for (int i = 0; i < 3; ++i) {
        for (engine::RigidBody* body : board.At(kNames[i]).GetComponentsInChildren<engine::RigidBody>(true))
            body->isKinematic = true;
        // Carried off one plug at a time, the cables would over-stretch and unplug what the case plugs in.
        board.Get<game::CableView>(kNames[i]).stretchiness = 1000.0f;
        engine::RigidBody& body = *TipOf(board, i).GetRigidbody();
        if (i >= static_cast<int>(plugs.size())) {
            body.SetPosition(Vec3(5.0f + static_cast<float>(i), 0.0f, 5.0f));
            continue;
        }
        const float a = glm::radians(plugs[i].angle);
        body.SetPosition(press + std::sqrt(plugs[i].squaredDistance) * Vec3(std::cos(a), 0, std::sin(a)));
        if (plugs[i].plugged) TipOf(board, i).attachementPoint->Attach(&board.Point("Holder/Point"));
        if (plugs[i].pinsHidden) board.At(std::string(kNames[i]) + "/Tip0/Point/MalePin").SetActive(false);
    }
}

std::string Expected(const SelectionCase& c) {
    return c.chosen < 0 ? std::string() : std::string("Selected ") + kNames[c.chosen] + "/Tip0";
}

TEST(Selection, APressChoosesByPenalisedSquaredDistanceWithinReach) {
    for (const SelectionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CableBoard board(SelectionBoard());
        UseRuleDefaults(board);
        UseRuleDefaults(board);
        Lay(board, c.plugs, kPress);
        board.Frames(1);
        board.StartSegment();
        EventLog log;
        board.Finger().PressAt(board.Camera(), kPress).HoldFrames(1);
        board.Play();
        const std::vector<std::string> selected = log.Only("Selected");
        if (c.chosen < 0) {
            EXPECT_TRUE(selected.empty());
            EXPECT_EQ(board.Input().GetSelectedView(), nullptr);
        } else {
            EXPECT_EQ(selected, std::vector<std::string>{Expected(c)});
            EXPECT_EQ(board.Input().GetSelectedView(), &TipOf(board, c.chosen));
        }
        board.Finger().Release();
        board.Play();
    }
}

// Exactly at the reach, with or without the penalty, a plug can still be chosen. Positions and the hit
// point are exact here, which a ray through the screen cannot promise.
TEST(Selection, APlugExactlyAtTheReachCanBeChosen) {
    CableBoard board(SelectionBoard());
    UseRuleDefaults(board);
    const Vec3 hit{0.0f, 0.0f, 0.0f};
    Lay(board, {{4.0f, 0}, {3.0f, 0, true}}, Vec3(10, 0, 10));
    TipOf(board, 0).GetRigidbody()->SetPosition(hit + Vec3(2, 0, 0));  // counts 4
    TipOf(board, 1).GetRigidbody()->SetPosition(hit + Vec3(1, 1, 1));  // 3, plugged: counts 4
    board.StartSegment();
    ASSERT_EQ(TipOf(board, 0).attachementPoint->GetConnectPosition(), Vec3(2, 0, 0));
    ASSERT_EQ(TipOf(board, 1).attachementPoint->GetConnectPosition(), Vec3(1, 1, 1));
    // The first of two equal values wins.
    EXPECT_EQ(board.Input().SearchForClosestTips(hit), &TipOf(board, 0));
    TipOf(board, 0).GetRigidbody()->SetPosition(hit + Vec3(2.001f, 0, 0));
    EXPECT_EQ(board.Input().SearchForClosestTips(hit), &TipOf(board, 1));
    TipOf(board, 1).GetRigidbody()->SetPosition(hit + Vec3(1, 1, 1.001f));
    EXPECT_EQ(board.Input().SearchForClosestTips(hit), nullptr);
}

TEST(Selection, APressWhoseRayMissesTheFloorSelectsNothing) {
    CableBoard board(SelectionBoard());
    UseRuleDefaults(board);
    Lay(board, {{0.2f, 0}}, kPress);
    board.StartSegment();
    EventLog log;
    // The top of the screen looks far over the board: the ray ends before it reaches anything.
    board.Finger().Press(engine::Vec2(540, 1900)).HoldFrames(2).Release();
    board.Play();
    EXPECT_TRUE(log.entries.empty());
    // The same plug is chosen by a press on the floor.
    board.Finger().PressAt(board.Camera(), kPress).Release();
    board.Play();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Selected A/Tip0", "Deselected A/Tip0"}));
}

}  // namespace
}  // namespace cables_test
