// A power-box model lights up ("LitUp") with its box's satisfied state, or only once its own segment
// is finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/economy/SkinPowerBoxAnimationController.h"
#include "game/levels/SegmentView.h"
#include "tests/colors/ColorBoard.h"

namespace economy_test {
namespace {

using colors_test::Board;

// The flag is spliced in as a bare true or false, without quotes, so it parses as a JSON boolean.
// The closing piece then ends the component, the component list and the template object.
std::string Model(bool onlyOnStageFinish) {
    return std::string(R"({"name": "Skin", "components": [
        {"type": "Animator", "parameters": [{"name": "LitUp", "kind": "Bool"}], "states": [{"name": "Dark"}]},
        {"type": "SkinPowerBoxAnimationController", "animateOnlyOnStageFinish": )") +
           (onlyOnStageFinish ? "true" : "false") + "}]}";
}

// Two segments; a red target box in the first wears the model.
struct LitBoard {
    Board board;
    game::SegmentView* own = nullptr;
    game::SegmentView* other = nullptr;
    game::ElectroColorSource* source = nullptr;
    colors_test::ElectroColorConnector* cable = nullptr;
    game::ElectroColorTarget* target = nullptr;
    engine::Animator* animator = nullptr;

    // The parenting builds the chain own, target, model, and that chain is the only tie between
    // the model and a segment. `other` gets nothing beneath it, so it can stand for a foreign
    // segment.
    explicit LitBoard(bool onlyOnStageFinish) {
        auto* segments = static_cast<game::SegmentsConfig*>(
            board.World().Content().AddAsset(std::make_unique<game::SegmentsConfig>(), "Segments"));
        board.World().Container().Bind<game::SegmentsConfig>(segments);
        engine::World& world = board.World().World();
        own = world.CreateObject("Own")->AddComponent<game::SegmentView>();
        other = world.CreateObject("Other")->AddComponent<game::SegmentView>();
        source = board.Source("Red");
        cable = board.Connector("Cable");
        target = board.Target("Red");
        target->GetTransform().SetParent(&own->GetTransform());
        board.World().AddTemplate("Skin", Model(onlyOnStageFinish));
        animator = board.World().Spawn("Skin", &target->GetTransform())->GetComponent<engine::Animator>();
        board.StartSegment({cable, target->GetBaseConnector()});
        board.Frame();
    }
    // Power takes two joins, source to cable and cable to target. Unplugging undoes only the
    // first, so the cable stays in the target but carries nothing. The closing frame lets
    // per-frame logic run before LitUp is read.
    void Plug(bool in) {
        if (in) {
            Board::Plug(source->GetBaseConnector(), cable);
            Board::Plug(cable, target->GetBaseConnector());
        } else {
            Board::Unplug(source->GetBaseConnector(), cable);
        }
        board.Frame();
    }
    bool LitUp() const { return animator->GetBool("LitUp"); }
};

TEST(SkinAnimationTest, FollowsTheBoxWhenNotWaitingForTheStage) {
    LitBoard b(false);
    EXPECT_FALSE(b.LitUp());
    b.Plug(true);
    ASSERT_TRUE(b.target->IsTargetAchieved());
    EXPECT_TRUE(b.LitUp());
    // A foreign finish arrives while the box is satisfied. The model must still go dark on
    // unplugging, so that event may not latch it lit.
    game::SegmentsControllerEvents::SegmentFinished.Raise(b.other, 1);
    b.Plug(false);
    EXPECT_FALSE(b.LitUp());
}

TEST(SkinAnimationTest, WaitingForTheStageLightsOnlyWhenItsOwnSegmentFinishes) {
    LitBoard b(true);
    b.Plug(true);
    ASSERT_TRUE(b.target->IsTargetAchieved());
    EXPECT_FALSE(b.LitUp()) << "a satisfied box alone does not light a model that waits for the stage";
    // A controller that reacted to a finish without comparing the segment view would light up
    // here.
    game::SegmentsControllerEvents::SegmentFinished.Raise(b.other, 1);
    EXPECT_FALSE(b.LitUp());
    game::SegmentsControllerEvents::SegmentFinished.Raise(b.own, 0);
    EXPECT_TRUE(b.LitUp());
    // The same unplugging darkens the model in the test above; here the finish of `own` has to
    // outlast the loss of power.
    b.Plug(false);
    EXPECT_TRUE(b.LitUp()) << "once the segment is finished the model stays lit";
}

}  // namespace
}  // namespace economy_test
