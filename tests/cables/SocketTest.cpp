// Which socket a dragged plug is offered: only a free, unblocked socket of the other pin kind, within
// reach of the plug's goal, and of those the nearest.
#include <gtest/gtest.h>

#include "game/cables/ElectroCableView.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

// The test board with more sockets: "Near" (after the target in the hierarchy, close in front of it),
// "Male" (pins out) and "Blocked" (an obstacle in its mouth).
const char* kSocketsBoard = R"({
  "template": "boards/TestBoard",
  "name": "SocketsBoard",
  "children": [
    {"template": "boxes/Socket", "name": "Near", "position": [0.45, 0.3, 0.55]},
    {"template": "boxes/Socket", "name": "Male", "position": [-0.2, 0.3, -0.3],
     "set": {"Point/MalePin": {"active": true}, "Point/FemalePin": {"active": false}}},
    {"template": "boxes/Socket", "name": "Blocked", "position": [0.85, 0.3, -0.2],
     "children": [{"name": "Obstacle", "layer": "Obstacles", "position": [0, 0, 0.1],
                   "components": [{"type": "BoxCollider", "size": [0.06, 0.06, 0.06]}]}]}
  ]
})";

// The same with the cable's first plug female.
const char* kFemalePlugBoard = R"({
  "template": "boards/SocketsBoard",
  "name": "FemalePlugBoard",
  "set": {"Cable/Tip0/Point/MalePin": {"active": false}, "Cable/Tip0/Point/FemalePin": {"active": true}}
})";

CableBoard::Options Sockets(const std::string& board = "boards/SocketsBoard") {
    return {
        board, true, {{"boards/SocketsBoard", kSocketsBoard}, {"boards/FemalePlugBoard", kFemalePlugBoard}}};
}

class SocketTest : public ::testing::Test {
protected:
    CableBoard board{Sockets()};
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableTipView& tip1 = board.Tip("Cable/Tip1");
    EventLog log;

    // Picks the plug up and holds it with the finger at `finger` for a few frames.
    void Hover(const game::CableTipView& tip, const Vec3& finger) { Hover(board, tip, finger); }
    void Drop() { Drop(board); }
    game::AttachementPoint* Announced() const { return board.Input().GetCurrentAttachementPoint(); }

public:
    static void Hover(CableBoard& on, const game::CableTipView& tip, const Vec3& finger) {
        on.Finger().PressAt(on.Camera(), on.PressFor(tip)).MoveToWorld(on.Camera(), finger, 25).HoldFrames(5);
        on.Play();
    }
    static void Drop(CableBoard& on) {
        on.Finger().Release();
        on.Play();
        on.Seconds(0.7f);
    }
};

TEST_F(SocketTest, ThePinKindsAreDecidedByTheShownPin) {
    EXPECT_TRUE(tip0.attachementPoint->IsMale());
    EXPECT_FALSE(board.Point("Source/Socket/Point").IsMale());
    EXPECT_TRUE(board.Point("Male/Point").IsMale());
}

TEST_F(SocketTest, AMalePlugIsNeverOfferedAMaleSocket) {
    auto& male = board.Point("Male/Point");
    Hover(tip0, board.FingerFor(male));
    EXPECT_EQ(Announced(), nullptr);
    Drop();
    EXPECT_FALSE(male.IsAttached());
    EXPECT_FALSE(tip0.attachementPoint->IsAttached());
}

TEST(Sockets, AFemalePlugGoesIntoAMaleSocketButNotIntoAFemaleOne) {
    CableBoard board(Sockets("boards/FemalePlugBoard"));
    game::CableTipView& female = board.Tip("Cable/Tip0");
    auto& male = board.Point("Male/Point");
    auto& source = board.Point("Source/Socket/Point");
    ASSERT_FALSE(female.attachementPoint->IsMale());
    EventLog log;
    SocketTest::Hover(board, female, board.FingerFor(source));
    EXPECT_EQ(board.Input().GetCurrentAttachementPoint(), nullptr);
    board.Finger().MoveToWorld(board.Camera(), board.FingerFor(male), 25).HoldFrames(5);
    board.Play();
    EXPECT_EQ(board.Input().GetCurrentAttachementPoint(), &male);
    SocketTest::Drop(board);
    EXPECT_TRUE(male.IsAttached());
    EXPECT_TRUE(female.attachementPoint->IsAttached());
    EXPECT_EQ(log.Count("Attached Male"), 1);
    EXPECT_EQ(log.Count("Announced Source/Socket"), 0);
}

TEST_F(SocketTest, TheNearestSocketInReachWinsOverAnEarlierOne) {
    auto& near = board.Point("Near/Point");
    auto& target = board.Point("Target/Socket/Point");
    // The plug's goal right at "Near"; the target, 0.2 behind it and earlier in the board's order, is in
    // reach too, but "Near" is nearer.
    Hover(tip1, board.FingerFor(near));
    EXPECT_EQ(Announced(), &near);
    // Held at the target, the target.
    board.Finger().MoveToWorld(board.Camera(), board.FingerFor(target), 10).HoldFrames(3);
    board.Play();
    EXPECT_EQ(Announced(), &target);
    // Out of everything's reach the announcement is cleared once.
    board.Finger().MoveToWorld(board.Camera(), Vec3(0.3f, 0, -1.1f), 10).HoldFrames(3);
    board.Play();
    EXPECT_EQ(Announced(), nullptr);
    EXPECT_EQ(log.Count("Announced none"), 1);
    Drop();
}

TEST_F(SocketTest, ASocketWithSomethingInItsMouthIsNeverOffered) {
    auto& blocked = board.Point("Blocked/Point");
    EXPECT_TRUE(blocked.IsBlocked());
    Hover(tip1, board.FingerFor(blocked));
    EXPECT_EQ(Announced(), nullptr);
    // Without the obstacle it is.
    board.At("Blocked/Obstacle").SetActive(false);
    EXPECT_FALSE(blocked.IsBlocked());
    board.Finger().HoldFrames(2);
    board.Play();
    EXPECT_EQ(Announced(), &blocked);
    Drop();
}

TEST_F(SocketTest, ASocketThatHoldsAPlugIsNeverOfferedAnother) {
    auto& target = board.Point("Target/Socket/Point");
    board.DragInto(tip1, target);
    ASSERT_TRUE(target.IsAttached());
    EXPECT_FALSE(target.CanAttach());
    log.Clear();
    // At the target the free socket in front of it is offered instead.
    Hover(tip0, board.FingerFor(target));
    EXPECT_EQ(Announced(), &board.Point("Near/Point"));
    Drop();
    EXPECT_EQ(log.Count("Attached Target/Socket"), 0);
}

TEST_F(SocketTest, WhileAPlugIsHeldNoPointOfItsCableTakesAPlug) {
    const auto& points = board.Get<game::ElectroCableView>("Cable").GetAttachablePoints();
    ASSERT_EQ(points.size(), 2u);
    Hover(tip0, Vec3(-0.6f, 0, -0.6f));
    for (const auto& point : points) EXPECT_FALSE(point->CanAttach());
    Drop();
    for (const auto& point : points) EXPECT_TRUE(point->IsAttachingAllowed());
}

// One box with two sockets 0.24 apart (well inside each other's reach), a cable plugged into the first,
// and a second cable lying free.
const char* kPairBoard = R"({
  "name": "PairBoard",
  "components": [{"type": "SegmentView"}],
  "children": [
    {"name": "Camera", "position": [0, 3.0, -2.3], "rotation": [55, 0, 0], "components": [{"type": "Camera"}]},
    {"template": "props/Floor", "name": "Floor"},
    {"template": "props/StageBounds", "name": "Bounds"},
    {"template": "boxes/TwinSourceBox", "name": "Pair", "position": [0, 0, 0.8],
     "set": {"Left": {"ElectroColorSource": {"output": "Red"}}, "Right": {"ElectroColorSource": {"output": "Blue"}}}},
    {"template": "cables/ShortCable", "name": "Cable", "position": [-0.6, 0.04, 0.1]},
    {"template": "cables/ShortCable", "name": "Other", "position": [-0.6, 0.04, -0.4]}
  ]
})";

// A plug held right over a socket goes into that socket, also when a neighbour earlier in the board's
// order is in reach: moving a plug from one socket of a box to the one beside it (the plug's old socket
// is free again once it is out), and putting a plug beside one that is in. A socket that holds a plug
// still takes no second one, however near the finger.
TEST(Sockets, APlugHeldOverASocketGoesIntoItAndNotIntoTheNeighbourBesideIt) {
    auto nameOf = [](const game::AttachementPoint* p) {
        return p ? p->GetGameObject().Path() : std::string("no socket");
    };
    struct Case {
        const char* name;
        const char* first;  // where Cable/Tip0 goes first
        const char* then;   // where it is held next
        bool otherInThen;   // the second cable's plug sits in `then` beforehand
        const char* landsIn;
    };
    const Case cases[] = {
        {"first to second", "Pair/Left/Socket/Point", "Pair/Right/Socket/Point", false,
         "Pair/Right/Socket/Point"},
        {"second to first", "Pair/Right/Socket/Point", "Pair/Left/Socket/Point", false,
         "Pair/Left/Socket/Point"},
        {"onto a taken neighbour", "Pair/Left/Socket/Point", "Pair/Right/Socket/Point", true,
         "Pair/Left/Socket/Point"},
    };
    for (const Case& c : cases) {
        CableBoard board({"boards/PairBoard", true, {{"boards/PairBoard", kPairBoard}}});
        game::CableTipView& plug = board.Tip("Cable/Tip0");
        auto& then = board.Point(c.then);
        if (c.otherInThen) {
            board.DragInto(board.Tip("Other/Tip0"), then);
            ASSERT_EQ(nameOf(board.Tip("Other/Tip0").attachementPoint->GetConnectedPoint()), nameOf(&then))
                << c.name;
        }
        board.DragInto(plug, board.Point(c.first));
        ASSERT_EQ(nameOf(plug.attachementPoint->GetConnectedPoint()), nameOf(&board.Point(c.first)))
            << c.name;
        board.DragInto(plug, then);
        EXPECT_EQ(nameOf(plug.attachementPoint->GetConnectedPoint()), nameOf(&board.Point(c.landsIn)))
            << c.name;
        // Never two plugs in one socket.
        if (c.otherInThen) {
            EXPECT_EQ(nameOf(then.GetConnectedPoint()),
                      nameOf(board.Tip("Other/Tip0").attachementPoint.Get()))
                << c.name;
        }
    }
}

}  // namespace
}  // namespace cables_test
