// Tutorial texts on the first boards: hidden until their own board starts, then shown for good, and
// gone from every board of a stage past the configured limit.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/TutorialConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/levels/Tutorial3DText.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

// Two boards side by side, each with a tutorial text one level below its root (as authored, under the
// board and not on it).
struct TutorialBoards {
    TutorialBoards() {
        world.Container().Bind<game::SegmentsConfig>(&segments);
        world.Container().Bind<game::TutorialConfig>(&tutorial);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* board = world.World().CreateObject("Board" + std::to_string(i));
            boards[i] = board->AddComponent<game::SegmentView>();
            engine::GameObject* holder = world.World().CreateObject("Floor", &board->GetTransform());
            engine::GameObject* text = world.World().CreateObject("Tutorial", &holder->GetTransform());
            text->AddComponent<game::Tutorial3DText>();
            texts[i] = text;
        }
    }
    bool Shown(int i) const { return texts[i].Get() && texts[i]->ActiveSelf(); }

    testing_support::TestWorld world;
    game::SegmentsConfig segments;
    game::TutorialConfig tutorial;
    game::SegmentView* boards[2] = {nullptr, nullptr};
    engine::Ref<engine::GameObject> texts[2];
};

TEST(TutorialText, FindsItsBoardAboveItAndHidesWhenFirstActivated) {
    TutorialBoards b;
    EXPECT_EQ(b.texts[0]->GetComponent<game::Tutorial3DText>()->ParentSegment(), b.boards[0]);
    EXPECT_EQ(b.texts[1]->GetComponent<game::Tutorial3DText>()->ParentSegment(), b.boards[1]);
    EXPECT_TRUE(b.Shown(0));  // not yet activated
    b.world.Frames(1);
    EXPECT_FALSE(b.Shown(0));
    EXPECT_FALSE(b.Shown(1));
}

TEST(TutorialText, ShowsOnlyWhenItsOwnBoardStartsAndStaysShown) {
    TutorialBoards b;
    b.world.Frames(1);
    game::SegmentsControllerEvents::SegmentStarted.Raise(b.boards[1], 1);
    b.world.Frames(1);
    EXPECT_FALSE(b.Shown(0));
    EXPECT_TRUE(b.Shown(1));

    game::SegmentsControllerEvents::SegmentStarted.Raise(b.boards[0], 0);
    game::SegmentsControllerEvents::SegmentStarted.Raise(nullptr, 2);  // past the last board
    b.world.Frames(2);
    EXPECT_TRUE(b.Shown(0));
    EXPECT_TRUE(b.Shown(1));  // another board starting does not hide it
}

TEST(TutorialText, ABoardThatStartsBeforeItsTextIsFirstActivatedKeepsTheTextShown) {
    TutorialBoards b;
    // The game starts the first board in the frame its stage is spawned, before the spawned objects'
    // first activation.
    game::SegmentsControllerEvents::SegmentStarted.Raise(b.boards[0], 0);
    b.world.Frames(2);
    EXPECT_TRUE(b.Shown(0));
    EXPECT_FALSE(b.Shown(1));
}

TEST(TutorialText, IsDestroyedOnlyForAStagePastTheLimit) {
    struct Case {
        int limit;
        int stageId;
        bool destroyed;
    };
    const Case cases[] = {
        {10, 0, false}, {10, 10, false}, {10, 11, true}, {2, 2, false}, {2, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + ", stage " + std::to_string(c.stageId));
        TutorialBoards fresh;
        fresh.tutorial.maxTutorialStageId = c.limit;
        fresh.world.Frames(1);
        game::StagesControllerEvents::StageStarted.Raise(c.stageId);
        fresh.world.Frames(1);
        EXPECT_EQ(fresh.texts[0].Get() == nullptr, c.destroyed);
        EXPECT_EQ(fresh.texts[1].Get() == nullptr, c.destroyed);
        if (c.destroyed) continue;
        // Kept: its board still shows it.
        game::SegmentsControllerEvents::SegmentStarted.Raise(fresh.boards[0], 0);
        fresh.world.Frames(1);
        EXPECT_TRUE(fresh.Shown(0));
    }
}

}  // namespace
}  // namespace levels_test
