// The limp pieces a cut cable falls apart into: laid along the cut cable's chain, a short one sinks
// to the floor by itself, a long one falls under physics.
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/cables/DamagedCable.h"
#include "tests/cables/CableBoard.h"

namespace cables_test {
namespace {

class DamagedCableTest : public ::testing::Test {
protected:
    CableBoard board{{"boards/TestBoard", false, {}}};

    // A row of `count` markers, 0.1 apart along X at height 1, turned 30 degrees about X.
    std::vector<engine::Transform*> Points(int count) {
        std::vector<engine::Transform*> points;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* marker = board.World().CreateObject("Marker" + std::to_string(i));
            marker->GetTransform().SetPositionAndRotation(Vec3(0.1f * i, 1.0f, 0.0f),
                                                          engine::EulerDegrees({30, 0, 0}));
            points.push_back(&marker->GetTransform());
        }
        return points;
    }
    game::DamagedCable& Piece() {
        return *engine::Instantiate("cables/DamagedCable", &board.Board().GetTransform())
                    ->GetComponent<game::DamagedCable>();
    }
    engine::MaterialAsset* Material() { return board.Color("Black")->cableSkins.at(1); }
};

TEST_F(DamagedCableTest, APieceIsLaidAlongThePointsAndTakesTheMaterial) {
    auto points = Points(4);  // 0.3 long
    game::DamagedCable& piece = Piece();
    piece.SetUp(points, false, Material());
    const auto& joints = piece.jointTransforms;
    ASSERT_EQ(joints.size(), 10u);
    EXPECT_LT(glm::distance(joints.front()->Position(), points.front()->Position()), 1e-5f);
    EXPECT_LT(glm::distance(joints.back()->Position(), points.back()->Position()), 1e-5f);
    // Spread evenly: joint 3 of 10 falls at a third of the way, on point 1.
    EXPECT_LT(glm::distance(joints[3]->Position(), points[1]->Position()), 1e-5f);
    const engine::Renderer* tube = piece.GetGameObject().GetComponent<engine::Renderer>();
    EXPECT_EQ(tube->SharedMaterial(0)->GetFloat("_Skin", -1), 1.0f);
    EXPECT_NEAR(tube->SharedMaterial(0)->GetTextureScale("_MainTex").x, 2.0f * 0.3f, 1e-4f);
    // Each joint now holds the next body.
    for (std::size_t j = 0; j < piece.joints.size(); ++j)
        EXPECT_EQ(piece.joints[j]->connectedBody,
                  joints[j + 1]->GetGameObject().GetComponent<engine::RigidBody>());
}

TEST_F(DamagedCableTest, AnInvertedPieceIsTurnedAboutItsUpAxis) {
    auto points = Points(8);
    game::DamagedCable& straight = Piece();
    straight.SetUp(points, false, Material());
    game::DamagedCable& inverted = Piece();
    inverted.SetUp(points, true, Material());
    const engine::Quat turned =
        straight.jointTransforms[2]->Rotation() * glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0));
    EXPECT_GT(std::abs(glm::dot(inverted.jointTransforms[2]->Rotation(), turned)), 0.9999f);
}

TEST_F(DamagedCableTest, AShortPieceSinksToTheFloorByItselfALongOneFalls) {
    game::DamagedCable& shortPiece = Piece();
    shortPiece.SetUp(Points(7), false, Material());
    game::DamagedCable& longPiece = Piece();
    longPiece.SetUp(Points(8), false, Material());
    EXPECT_TRUE(shortPiece.IsFakePhysics());
    EXPECT_FALSE(longPiece.IsFakePhysics());
    for (engine::Transform* t : shortPiece.jointTransforms) {
        EXPECT_TRUE(t->GetGameObject().GetComponent<engine::RigidBody>()->isKinematic);
        EXPECT_NEAR(t->EulerAngles().x, 0.0f, 1e-3f);  // lying flat
    }
    // One unit per second: after half a second, half way down.
    board.Seconds(0.5f);
    EXPECT_NEAR(shortPiece.jointTransforms[4]->Position().y, 0.5f, 0.02f);
    board.Seconds(1.0f);
    for (engine::Transform* t : shortPiece.jointTransforms) EXPECT_FLOAT_EQ(t->Position().y, 0.05f);
    // The long one lies on the floor under its own weight.
    for (engine::Transform* t : longPiece.jointTransforms) EXPECT_LT(t->Position().y, 0.1f);
    EXPECT_FALSE(
        longPiece.jointTransforms.front()->GetGameObject().GetComponent<engine::RigidBody>()->isKinematic);
}

}  // namespace
}  // namespace cables_test
