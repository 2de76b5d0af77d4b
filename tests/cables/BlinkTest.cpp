// The plug and the socket that matter light up: the selected plug from the press on, the socket the
// dragged plug would go into while it is announced. Testers can switch the blinking off.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/storage/StoredSettings.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

// -1 while "_Animate" was never written on the visual's own material.
float Animate(CableBoard& board, const std::string& visual) {
    const engine::Material* material = board.Get<engine::Renderer>(visual).SharedMaterial(0).get();
    // A missing material also gives -1, so 0 always means that blinking was explicitly written as
    // off.
    return material && material->HasProperty("_Animate") ? material->GetFloat("_Animate") : -1.0f;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own board. The
// board must stay declared before tip0 and source, which are looked up in it during construction.
class BlinkTest : public ::testing::Test {
protected:
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::AttachementPoint& source = board.Point("Source/Socket/Point");
    const std::string plugGlow = "Cable/Tip0/Model/Glow";
    const std::string otherGlow = "Cable/Tip1/Model/Glow";
    const std::string sourceGlow = "Source/Socket/Point/FemalePin";
    const std::string targetGlow = "Target/Socket/Point/FemalePin";
};

TEST_F(BlinkTest, APressedPlugBlinksAtOnceAndStopsWhenReleasedWithoutADrag) {
    board.Finger().PressAt(board.Camera(), board.PressFor(tip0));
    board.Play();
    EXPECT_EQ(Animate(board, plugGlow), 1.0f);
    // Still -1: pressing one plug writes nothing on the other.
    EXPECT_EQ(Animate(board, otherGlow), -1.0f);
    board.Finger().Release();
    board.Play();
    // 0 and not -1, since the release writes the property instead of removing it.
    EXPECT_EQ(Animate(board, plugGlow), 0.0f);
}

TEST_F(BlinkTest, TheAnnouncedSocketBlinksWhileTheDraggedPlugKeepsBlinking) {
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip0))
        .MoveToWorld(board.Camera(), board.FingerFor(source), 25)
        .HoldFrames(2);
    board.Play();
    // An ASSERT, because the glow values below mean nothing if the drag did not reach this socket.
    ASSERT_EQ(board.Input().GetCurrentAttachementPoint(), &source);
    EXPECT_EQ(Animate(board, sourceGlow), 1.0f);
    // The other socket has been written to as well: it is switched off, not untouched.
    EXPECT_EQ(Animate(board, targetGlow), 0.0f);
    EXPECT_EQ(Animate(board, plugGlow), 1.0f);
    // Out of the socket's reach: the socket stops, the plug goes on.
    board.Finger().MoveToWorld(board.Camera(), Vec3(-0.6f, 0, -1.1f), 10).HoldFrames(2);
    board.Play();
    ASSERT_EQ(board.Input().GetCurrentAttachementPoint(), nullptr);
    EXPECT_EQ(Animate(board, sourceGlow), 0.0f);
    EXPECT_EQ(Animate(board, plugGlow), 1.0f);
    board.Finger().Release();
    board.Play();
    EXPECT_EQ(Animate(board, plugGlow), 0.0f);
}

// The same drag as in the test before, but with the key present the visuals stay unwritten at -1,
// although the socket is still announced.
TEST_F(BlinkTest, WithBlinkingSwitchedOffNothingChangesUntilTheKeyIsGone) {
    board.Test().Settings().SetString("DEBUG_NOBLING", "");
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip0))
        .MoveToWorld(board.Camera(), board.FingerFor(source), 25)
        .HoldFrames(2);
    board.Play();
    ASSERT_EQ(board.Input().GetCurrentAttachementPoint(), &source);
    EXPECT_EQ(Animate(board, plugGlow), -1.0f);
    EXPECT_EQ(Animate(board, sourceGlow), -1.0f);
    // Removing the key is what allows blinking again.
    board.Test().Settings().DeleteKey("DEBUG_NOBLING");
    // The next change shows.
    board.Finger().MoveToWorld(board.Camera(), Vec3(-0.6f, 0, -1.1f), 10).HoldFrames(2);
    board.Play();
    // Leaving the socket writes its 0 for the first time, and the plug, pressed while blinking was
    // off, now gets its 1.
    EXPECT_EQ(Animate(board, sourceGlow), 0.0f);
    EXPECT_EQ(Animate(board, plugGlow), 1.0f);
    board.Finger().Release();
    board.Play();
}

// The test board with a single change: the first plug's glow starts inactive.
const char* kHiddenGlowBoard = R"({
  "template": "boards/TestBoard",
  "name": "HiddenGlowBoard",
  "set": {"Cable/Tip0/Model/Glow": {"active": false}}
})";

TEST(Blink, AVisualHiddenAtCreationNeverBlinks) {
    CableBoard board({"boards/HiddenGlowBoard", true, {{"boards/HiddenGlowBoard", kHiddenGlowBoard}}});
    // Activated only after the board is built, so the -1 below comes from its state at creation
    // and not from being hidden during the press.
    board.At("Cable/Tip0/Model/Glow").SetActive(true);
    board.Finger().PressAt(board.Camera(), board.PressFor(board.Tip("Cable/Tip0"))).HoldFrames(2);
    board.Play();
    // Proves that the press did select the plug; otherwise -1 could simply mean a missed press.
    ASSERT_EQ(board.Input().GetSelectedView(), &board.Tip("Cable/Tip0"));
    EXPECT_EQ(Animate(board, "Cable/Tip0/Model/Glow"), -1.0f);
    board.Finger().Release();
    board.Play();
}

}  // namespace
}  // namespace cables_test
