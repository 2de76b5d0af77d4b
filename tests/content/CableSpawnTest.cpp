// Every authored board lays its cables out untangled: once spawned and settled, no cable folds back
// on itself between neighbouring links, none lies beyond its board's walls, and none starts
// stretched near its limit.
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "game/cables/BoardBounds.h"
#include "game/cables/CableView.h"
#include "game/levels/SegmentView.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

TEST(CableSpawn, EveryBoardLaysItsCablesOutUntangled) {
    ShippedGame game;
    game.LoadMain();
    game.Frames(5);
    for (game::SegmentView* spawned : game.World().FindAll<game::SegmentView>())
        game.World().Destroy(&spawned->GetGameObject());
    game.Frames(1);
    int boards = 0;
    for (const std::string& path : game.Engine().Content().TemplatePaths()) {
        if (path.rfind("segments/", 0) != 0) continue;
        engine::GameObject* board =
            engine::Instantiate(path, nullptr, {40.0f, 0.0f, 0.0f}, engine::Quat(1, 0, 0, 0));
        ASSERT_NE(board, nullptr) << path;
        game.Frames(120);  // settled, and plugs that start connected plugged in
        ++boards;
        const game::BoardBounds bounds = game::BoardBounds::Of(*board);
        for (game::CableView* cable : board->GetComponentsInChildren<game::CableView>()) {
            SCOPED_TRACE(path + " " + cable->GetGameObject().Name());
            const auto& chain = cable->GetCableJointsTransforms();
            for (std::size_t i = 2; i < chain.size(); ++i) {
                const engine::Vec3 a = chain[i - 1]->Position() - chain[i - 2]->Position();
                const engine::Vec3 b = chain[i]->Position() - chain[i - 1]->Position();
                EXPECT_GT(glm::dot(glm::normalize(a), glm::normalize(b)), 0.0f) << "folded at link " << i;
            }
            for (const engine::Transform* link : chain) EXPECT_TRUE(bounds.Contains(link->Position(), 0.05f));
            EXPECT_LT(cable->GetCurrentLength() / cable->GetStretchLimit(),
                      game::CableView::kTensionShownFrom);
        }
        game.World().Destroy(board);
        game.Frames(1);
    }
    EXPECT_GT(boards, 30);
}

}  // namespace
}  // namespace content_test
