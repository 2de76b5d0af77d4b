// How handling a cable feels: a cable nearing its stretch limit shows it before it lets go, and a
// plug let go after a fast drag drops where it was let go instead of flying on.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeRenderer.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

// Found on main: a cable stretched 17 % round a box gave no sign of how close it was to letting go.
TEST(CableFeel, ACableNearItsLimitShowsItsTensionWhereItIsStretched) {
    CableBoard board;
    game::CableTipView& tip0 = board.Tip("Cable/Tip0");
    game::CableView& cable = board.Get<game::CableView>("Cable");
    auto* tube = dynamic_cast<engine::TubeRenderer*>(cable.GetMeshRenderer());
    ASSERT_NE(tube, nullptr);
    const float radius = tube->radius;
    board.Frames(2);
    EXPECT_EQ(cable.GetTension(), 0.0f);
    // Tip1 held in place; tip0 carried away until the chain nears its limit (1.4 for a short cable).
    game::CableTipView& tip1 = board.Tip("Cable/Tip1");
    tip1.GetRigidbody()->isKinematic = true;
    const Vec3 anchor = tip1.GetRigidbody()->GetTransform().Position();
    tip0.EnableMovement();
    float shown = 0.0f;
    for (int i = 0; i < 400 && !cable.IsOverstretching(); ++i) {
        const Vec3 away = anchor + Vec3(-1.2f - 0.002f * i, 0.0f, 0.0f);
        tip0.SetSnapPoint(away, tip0.GetRigidbody()->Rotation());
        board.Frames(1);
        const float ratio = cable.GetCurrentLength() / cable.GetStretchLimit();
        if (ratio < game::CableView::kTensionShownFrom - 0.01f) {
            EXPECT_EQ(cable.GetTension(), 0.0f) << ratio;
        }
        if (ratio > 0.95f && !cable.IsOverstretching()) {
            shown = cable.GetTension();
            EXPECT_GT(shown, 0.5f) << ratio;
            EXPECT_LT(tube->radius, radius);
            const engine::Material* material = cable.GetMeshRenderer()->GetMaterial(0);
            ASSERT_NE(material, nullptr);
            EXPECT_FLOAT_EQ(material->GetFloat("_Tension"), cable.GetTension());
            break;
        }
    }
    EXPECT_GT(shown, 0.5f) << "the cable should have come near its limit";
    tip0.DisableMovement();
    tip1.GetRigidbody()->isKinematic = false;
    board.Seconds(2.0f);
    EXPECT_EQ(cable.GetTension(), 0.0f);
    EXPECT_FLOAT_EQ(tube->radius, radius);
}

// Found on main: free ends flew when a plug was let go mid-swing.
TEST(CableFeel, APlugLetGoMidSwingDropsWhereItWasLetGo) {
    CableBoard board;
    game::CableTipView& tip = board.Tip("Cable/Tip0");
    board.Finger()
        .PressAt(board.Camera(), board.PressFor(tip))
        .MoveToWorld(board.Camera(), Vec3(-0.2f, 0, -0.6f), 15)
        .MoveToWorld(board.Camera(), Vec3(0.7f, 0, -0.6f), 3);  // a flick sideways
    board.Play();
    const Vec3 letGo = tip.GetRigidbody()->GetTransform().Position();
    board.Finger().Release();
    board.Play();
    board.Seconds(1.5f);
    const Vec3 landed = tip.GetRigidbody()->GetTransform().Position();
    const float flight = glm::length(engine::Vec2(landed.x - letGo.x, landed.z - letGo.z));
    EXPECT_LT(flight, 0.25f) << "flew " << flight;
}

}  // namespace
}  // namespace cables_test

namespace cables_test {
namespace {

// Found on main: magnetingTime 0 left a plug kinematic in mid-air for good, and a negative
// maxFrameMoveDistance drove a dragged plug away from its goal. The content check refuses both; the
// plug still behaves if such values reach it another way.
TEST(CableFeel, NonsenseTuningNeverStrandsAPlug) {
    struct Case {
        float magnetingTime;
        float maxFrameMoveDistance;
    };
    for (const Case c : {Case{0.0f, 0.1f}, Case{-1.0f, 0.1f}, Case{0.5f, -0.1f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.magnetingTime) + " " + std::to_string(c.maxFrameMoveDistance));
        CableBoard board;
        board.CableTuning().magnetingTime = c.magnetingTime;
        board.CableTuning().maxFrameMoveDistance = c.maxFrameMoveDistance;
        game::CableTipView& tip = board.Tip("Cable/Tip0");
        // Dragged, the plug reaches the goal beside the finger...
        board.Finger()
            .PressAt(board.Camera(), board.PressFor(tip))
            .MoveToWorld(board.Camera(), Vec3(0.1f, 0, -0.7f), 10)
            .Hold(0.5f);
        board.Play();
        EXPECT_LT(glm::distance(tip.GetRigidbody()->GetTransform().Position(), tip.GetTargetPosition()),
                  0.05f);
        board.Finger().Release();
        board.Play();
        // ...and dropped at a socket, it goes in and rests there.
        board.DragInto(tip, board.Point("Source/Socket/Point"));
        board.Seconds(0.5f);
        EXPECT_FALSE(tip.IsMoving());
        EXPECT_TRUE(tip.attachementPoint->IsAttached());
    }
}

}  // namespace
}  // namespace cables_test
