// The shipped "Main" scene: its controllers and camera, the windows with their buttons where the level
// flow expects them, a layout that fits portrait phones, and the flow played through the real buttons:
// main menu, boards, the segment and stage results, a lost stage, the back key and the quit prompt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/cables/AttachementPointsController.h"
#include "game/cables/InputController.h"
#include "game/cables/PhysicalButton.h"
#include "game/cables/PhysicalButtonController.h"
#include "game/cables/ResetingController.h"
#include "game/colors/ElectroColorsController.h"
#include "game/config/CameraConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StageConfig.h"
#include "game/config/StagesSet.h"
#include "game/core/StoredKeys.h"
#include "game/core/Window.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/CameraController.h"
#include "game/levels/SegmentView.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/levels/StagesInstaller.h"
#include "game/levels/ui/ContinueButton.h"
#include "game/levels/ui/EndOfContentNotice.h"
#include "game/levels/ui/GameplayWindow.h"
#include "game/levels/ui/MainMenuWindow.h"
#include "game/levels/ui/QuitGameButton.h"
#include "game/levels/ui/QuitGameWindow.h"
#include "game/levels/ui/ResetSegmentButton.h"
#include "game/levels/ui/RestartSegmentAfterFailButton.h"
#include "game/levels/ui/SegmentFinishedWindow.h"
#include "game/levels/ui/SkipSegmentButton.h"
#include "game/levels/ui/StageFinishedWindow.h"
#include "game/levels/ui/StartGameButton.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// These names reach WindowNamed in the test that checks the windows start closed, so a window
// added to the scene is covered there only once its name is listed here.
const std::vector<std::string> kWindows = {"MainMenu", "Gameplay", "SegmentFinished", "StageFinished",
                                           "QuitGame"};

// The alpha must be exactly 1, so a window still fading in does not pass. Callers therefore let
// game time run between the event that opens a window and this check. A window without a canvas
// group gives false.
bool ShownAndUsable(game::Window& window) {
    const engine::CanvasGroup* group = window.GetCanvasGroup();
    return window.IsOpened() && group && group->alpha == 1.0f && group->interactable && group->blocksRaycasts;
}

// This is stricter than the opposite of ShownAndUsable: a window halfway through a fade, closed
// but still at alpha 0.3, satisfies neither. A window without a canvas group is not hidden either,
// so a missing group fails both checks.
bool Hidden(game::Window& window) {
    const engine::CanvasGroup* group = window.GetCanvasGroup();
    return !window.IsOpened() && group && group->alpha == 0.0f && !group->interactable &&
           !group->blocksRaycasts;
}

// The interface group that shows and hides a button together with its surroundings (a button's own
// group, as the skip button has, is left out).
const engine::CanvasGroup* EnclosingGroup(const engine::Button& button) {
    // The search starts at the parent, which is what leaves the button's own group out. The result
    // is null when there is no parent or no group above it, and two buttons that both give null
    // count as being in the same group.
    const engine::Transform* parent = button.GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponentInParent<engine::CanvasGroup>(true) : nullptr;
}

// Replaces the control funnel's stages by one stage of `boards` copies of the shipped test board, so
// that the flow between boards can be played before the real stage list exists.
void PlayBoardsInOneStage(ShippedGame& game, int boards) {
    // Call this before LoadMain, as the tests here do, so that the scene starts with the replaced
    // list. The function returns void because gtest's ASSERT macros need that; a failed ASSERT
    // leaves this helper but not the test that called it.
    auto* installer = game.Engine().Content().Find<game::StagesInstaller>("StagesInstaller");
    ASSERT_NE(installer, nullptr);
    ASSERT_FALSE(installer->stagesSets.empty());
    auto stage = std::make_unique<game::StageConfig>();
    // Each entry names the same board, so the boards of the stage differ only in their index: with
    // boards = 2 the segment ids run 0, then 1.
    for (int i = 0; i < boards; ++i) stage->segmentPaths.push_back({"boards/TestBoard"});
    // The move hands the stage to the content database. The stage list takes the raw pointer that
    // AddAsset returns, cast back to its real type, because the local unique_ptr is empty after
    // this line.
    auto* added =
        static_cast<game::StageConfig*>(game.Engine().Content().AddAsset(std::move(stage), "TestStage"));
    // The assignment drops the other stages of the first set, so the added stage is both its first
    // and its last. The reward test relies on this when it expects the text for the end of all
    // levels.
    installer->stagesSets.front()->stages = {added};
}

// Goes in through the loader rather than LoadMain, so the change of scene is tested too.
// EXPECT_NO_THROW turns a throw from one lookup into a failure on its own line, and the
// controllers after it are still checked.
TEST(MainScene, TheLoaderHandsOverToMainWithEveryControllerOnce) {
    ShippedGame game;
    game.StartFromLoader();
    ASSERT_EQ(game.Engine().ActiveScene(), "Main");
    EXPECT_NO_THROW(game.Only<game::StagesController>());
    EXPECT_NO_THROW(game.Only<game::SegmentsController>());
    EXPECT_NO_THROW(game.Only<game::ElectroColorsController>());
    EXPECT_NO_THROW(game.Only<game::ResetingController>());
    EXPECT_NO_THROW(game.Only<game::InputController>());
    EXPECT_NO_THROW(game.Only<game::AttachementPointsController>());
    // The whole list is compared, so Escape must be the one key handled; a second key added to the
    // controller fails here. The quit prompt test depends on this key.
    EXPECT_EQ(game.Only<game::PhysicalButtonController>().handledKeys,
              std::vector<engine::KeyCode>{engine::KeyCode::Escape});

    // The view is the camera the camera controller drives, whatever cameras the boards bring along.
    auto& rig = game.Only<game::CameraController>();
    engine::Camera* view = engine::Camera::Main();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetTransform().IsChildOf(&rig.GetTransform()));

    // The complaints are read after three seconds of running, so they cover the frames that follow
    // the load as well as the load itself.
    game.Seconds(3.0f);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MainScene, WindowsStartClosedAndHoldTheirButtonsWhereTheFlowExpectsThem) {
    ShippedGame game;
    game.LoadMain();  // before the first frame: nothing has opened anything yet

    // The trace adds the window's name to a failure, which would otherwise point at the same line
    // for each window.
    for (const std::string& name : kWindows) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Hidden(game.WindowNamed(name)));
    }
    // ObjectAt takes the path from the scene root, "Canvas" included, while the paths given to
    // ButtonAt below start under the canvas. Renaming or moving one of these objects breaks the
    // lookups in the other tests as well.
    auto& menu = game.ObjectAt("Canvas/MainMenu");
    ASSERT_NE(menu.GetComponent<game::MainMenuWindow>(), nullptr);
    EXPECT_NE(menu.GetComponent<game::MainMenuWindow>()->crossPromotionItem, nullptr);
    EXPECT_NE(game.ObjectAt("Canvas/Gameplay").GetComponent<game::GameplayWindow>(), nullptr);
    EXPECT_NE(game.ObjectAt("Canvas/SegmentFinished").GetComponent<game::SegmentFinishedWindow>(), nullptr);
    EXPECT_NE(game.ObjectAt("Canvas/QuitGame").GetComponent<game::QuitGameWindow>(), nullptr);

    EXPECT_NE(game.ButtonAt("MainMenu/StartButton").GetGameObject().GetComponent<game::StartGameButton>(),
              nullptr);
    EXPECT_NE(game.ButtonAt("Gameplay/SkipButton").GetGameObject().GetComponent<game::SkipSegmentButton>(),
              nullptr);
    EXPECT_NE(game.ButtonAt("Gameplay/ResetButton").GetGameObject().GetComponent<game::ResetSegmentButton>(),
              nullptr);
    EXPECT_NE(game.ButtonAt("QuitGame/Panel/QuitButton").GetGameObject().GetComponent<game::QuitGameButton>(),
              nullptr);

    // The board result and the won stage use the same ContinueButton component, told apart by its
    // type and its success flag. The lost stage has no entry because its button carries a
    // RestartSegmentAfterFailButton, which is checked further down.
    struct Continue {
        std::string path;
        game::ContinueButtonTypeEnum type;
        bool afterWin;
    };
    for (const Continue& c :
         {Continue{"SegmentFinished/ContinueButton", game::ContinueButtonTypeEnum::Segment, false},
          Continue{"StageFinished/Success/ContinueButton", game::ContinueButtonTypeEnum::Stage, true}}) {
        SCOPED_TRACE(c.path);
        auto* button = game.ButtonAt(c.path).GetGameObject().GetComponent<game::ContinueButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ContinueButtonType, c.type);
        EXPECT_EQ(button->_isSuccess, c.afterWin);
    }

    // The result window's two contents, each with its own button inside it.
    auto* result = game.ObjectAt("Canvas/StageFinished").GetComponent<game::StageFinishedWindow>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->successState && result->failureState && result->successButton &&
                result->failedButton);
    // Addresses are compared, so the window must refer to the very buttons the player taps. A
    // reference to another button of the same kind would pass a check for null and fail here.
    EXPECT_EQ(result->successButton, &game.ButtonAt("StageFinished/Success/ContinueButton").GetGameObject());
    EXPECT_EQ(result->failedButton, &game.ButtonAt("StageFinished/Failure/RestartButton").GetGameObject());
    EXPECT_NE(result->failedButton->GetComponent<game::RestartSegmentAfterFailButton>(), nullptr);
    // Each button must lie under its own content, so that it is shown and hidden with it. The
    // result tests later read the alpha of the content and the active state of the button
    // separately.
    EXPECT_TRUE(result->successButton->GetTransform().IsChildOf(&result->successState->GetTransform()));
    EXPECT_TRUE(result->failedButton->GetTransform().IsChildOf(&result->failureState->GetTransform()));

    // The prompt's way back: the back key presses the prompt's back button, which asks the quit
    // window to close itself.
    engine::Button& back = game.ButtonAt("QuitGame/Panel/BackButton");
    EXPECT_TRUE(game.WindowNamed("QuitGame").closesOnBack);
    EXPECT_EQ(game.WindowNamed("QuitGame").backButton, &back);
    // Exactly one click call is required: it makes index 0 below valid, and a second call added to
    // the button fails the test.
    ASSERT_EQ(back.clickCalls.size(), 1u);
    EXPECT_EQ(back.clickCalls[0].target.Get(), &game.ObjectAt("Canvas/QuitGame"));
    // The method is compared by its registered name as text, so a rename of the method has to be
    // repeated here; the compiler will not point it out.
    EXPECT_EQ(back.clickCalls[0].method->name, "QuitGameWindow.CheckAndShowWindow");
}

TEST(MainScene, EveryButtonFitsOnPortraitScreensWithoutOverlappingAnother) {
    ShippedGame game;
    game.LoadMain();
    const std::vector<engine::Button*> buttons = game.World().FindAll<engine::Button>(true);
    // With an empty list the loops below would pass without checking anything. The 8 is a lower
    // bound, so new buttons do not break it.
    ASSERT_GE(buttons.size(), 8u);
    struct Size {
        int width, height;
    };
    // The sizes cover three shapes: 1080x1920 and 720x1280 are both 9:16 at different resolutions,
    // 1080x2400 is the tall 9:20 and 1536x2048 the wide 3:4.
    for (const Size& screen : {Size{1080, 1920}, Size{720, 1280}, Size{1080, 2400}, Size{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        // The size is set before any rectangle is read, because ScreenRect is asked again for each
        // screen and the bounds below are in that screen's pixels.
        engine::Screen::SetSize(screen.width, screen.height);
        // The smallest allowed side is 5% of the screen's shorter side: 54 pixels at 1080x1920, 36
        // at 720x1280 and 76.8 at 1536x2048. The button's shorter side is compared with it, so a
        // long thin button fails too.
        const float finger = 0.05f * static_cast<float>(std::min(screen.width, screen.height));
        for (engine::Button* button : buttons) {
            const std::string path = button->GetGameObject().Path();
            const engine::UiRect rect =
                button->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(rect.min.x, 0.0f) << path;
            EXPECT_GE(rect.min.y, 0.0f) << path;
            EXPECT_LE(rect.Max().x, static_cast<float>(screen.width)) << path;
            EXPECT_LE(rect.Max().y, static_cast<float>(screen.height)) << path;
            EXPECT_GE(std::min(rect.Width(), rect.Height()), finger) << path << " is too small to tap";
            for (engine::Button* other : buttons) {
                if (other == button) continue;
                const engine::UiRect o =
                    other->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
                // Two rectangles are apart as soon as one axis separates them. Touching edges
                // count as apart because of the <=: a button ending at x = 300 and another
                // starting at x = 300 do not overlap.
                const bool apart = rect.Max().x <= o.min.x || o.Max().x <= rect.min.x ||
                                   rect.Max().y <= o.min.y || o.Max().y <= rect.min.y;
                // Buttons under different groups may share a place: different windows, or the two
                // contents of the stage result, are never shown together.
                EXPECT_TRUE(apart || EnclosingGroup(*button) != EnclosingGroup(*other))
                    << path << " overlaps " << other->GetGameObject().Path();
            }
        }
    }
    // The screen size is static and outlives this test's game, so it is put back for the tests
    // that run after this one in the same process.
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
}

// The saved stage 2 is what makes the menu wait; with no saved stage the first board starts at
// once, as the next test shows.
TEST(MainScene, AReturningPlayerMeetsAReadableMainMenuAndStartsWithItsButton) {
    ShippedGame game({{"Stage", 2}});
    // The event is static, so a handler left on it would outlive the test and write into a dead
    // local. The destructor removes it even when an ASSERT returns early. The log is created
    // before LoadMain, so a stage started during loading would be recorded too.
    struct StartLog {
        std::vector<int> stages;
        StartLog() {
            game::StagesControllerEvents::StageStarted.Add(this,
                                                           [this](int stage) { stages.push_back(stage); });
        }
        ~StartLog() { game::StagesControllerEvents::StageStarted.RemoveObject(this); }
    } started;
    game.LoadMain();
    game.Seconds(0.5f);

    ASSERT_TRUE(ShownAndUsable(game.WindowNamed("MainMenu")));
    EXPECT_TRUE(Hidden(game.WindowNamed("Gameplay")));
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_THAT(texts, Contains("PLUGLINE"));
    EXPECT_THAT(texts, Contains("PLAY"));
    // The start button's text reads against its face.
    engine::Button& start = game.ButtonAt("MainMenu/StartButton");
    const auto* face = start.GetGameObject().GetComponent<engine::Image>();
    const auto* text = start.GetGameObject().GetComponentInChildren<engine::Label>();
    ASSERT_TRUE(face && text);
    EXPECT_GE(ContrastRatio(face->color, text->color), 7.0f);
    EXPECT_TRUE(started.stages.empty()) << "a saved stage waits for the start button";

    game.Tap("MainMenu/StartButton");
    game.Frames(2);
    // The whole list is compared: the saved stage must start, and only once. A double start would
    // give {2, 2} and fail.
    EXPECT_EQ(started.stages, std::vector<int>{2});
    EXPECT_FALSE(game.WindowNamed("MainMenu").IsOpened());
    EXPECT_TRUE(game.WindowNamed("Gameplay").IsOpened());
    // Only the stage is taken from the saved value; play begins at the stage's first board.
    EXPECT_EQ(game.Only<game::SegmentsController>().GetCurrentSegmentId(), 0);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MainScene, AFreshInstallPlaysTheFirstBoardAtOnceAndTheCameraSettlesOnIt) {
    ShippedGame game;
    game.StartFromLoader();
    // The first frame shows one screen: the menu, opened and closed before anything was drawn, does
    // not fade out over the board's overlay.
    EXPECT_EQ(game.WindowNamed("MainMenu").GetCanvasGroup()->alpha, 0.0f);
    // A fade begun in the first frame would show as an alpha above zero here, so the value is read
    // a second time after two more frames.
    game.Frames(2);
    EXPECT_EQ(game.WindowNamed("MainMenu").GetCanvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(game.WindowNamed("MainMenu").IsOpened());
    EXPECT_TRUE(game.WindowNamed("Gameplay").IsOpened());
    auto& segments = game.Only<game::SegmentsController>();
    ASSERT_EQ(segments.GetCurrentSegmentId(), 0);

    // The camera settles where the board fills the screen below the interface: over the board, nearer
    // or further than the authored pose only along its view.
    auto* config = game.Engine().Content().Find<game::CameraConfig>("Camera");
    ASSERT_NE(config, nullptr);
    // This is where the camera is heading, not where it is. It is read before the three seconds
    // pass, so the last distance check also fails if the target itself moves away meanwhile.
    const engine::Vec3 pose = game.Only<game::CameraController>().TargetPosition();
    const engine::Vec3 authored =
        segments.GetCurrentSegmentView()->GetWorldPosition() + config->segmentPosition;
    EXPECT_LT(glm::distance(pose, authored), 1.5f);
    game.Seconds(3.0f);
    EXPECT_LT(glm::distance(engine::Camera::Main()->GetTransform().Position(), pose), 0.05f);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MainScene, BoardsOfAStageLeadThroughTheSegmentAndStageResults) {
    ShippedGame game;
    PlayBoardsInOneStage(game, 2);
    game.LoadMain();
    game.Frames(2);
    auto& segments = game.Only<game::SegmentsController>();
    ASSERT_EQ(segments.GetCurrentSegmentId(), 0);
    game::Window& boardResult = game.WindowNamed("SegmentFinished");

    // The delay comes from the shipped configuration, so tuning it does not break the test. The
    // half second added to it below leaves the window time to open and finish its fade.
    const float moveNextDelay =
        game.Engine().Content().Find<game::SegmentsConfig>("Segments")->segmentMoveNextDelay;
    segments.OnSkipSegmentRequested();  // finishes the board exactly as solving it does
    game.Seconds(moveNextDelay + 0.5f);
    ASSERT_TRUE(ShownAndUsable(boardResult));
    EXPECT_THAT(game.VisibleTexts(), Contains("CONTINUE"));
    game.Tap("SegmentFinished/ContinueButton");  // within the first second: refused
    game.Frames(2);
    EXPECT_EQ(segments.GetCurrentSegmentId(), 0);
    // The first tap came about half a second after the window opened and was refused. This wait
    // brings the total to about 1.5 seconds, past the first second, so the same tap now counts.
    game.Seconds(1.0f);
    game.Tap("SegmentFinished/ContinueButton");
    game.Frames(2);
    EXPECT_EQ(segments.GetCurrentSegmentId(), 1);
    EXPECT_FALSE(boardResult.IsOpened());

    // This is the last board of the stage, so the flow goes to the reward moment and the stage
    // result instead of another board result.
    segments.OnSkipSegmentRequested();
    game.Seconds(moveNextDelay + 0.5f);
    game::Window& stageResult = game.WindowNamed("StageFinished");
    // The reward moment first: nothing covers the sign lighting up.
    EXPECT_FALSE(stageResult.IsOpened());
    EXPECT_THAT(game.VisibleTexts(), IsEmpty());
    // Nothing is tapped here: the reward moment has to end by itself, within about five seconds of
    // the delay. The next test covers ending it early with a tap.
    game.Seconds(4.5f);
    ASSERT_TRUE(ShownAndUsable(stageResult));
    EXPECT_FALSE(boardResult.IsOpened()) << "no board result after the last board";
    EXPECT_FALSE(game.WindowNamed("Gameplay").IsOpened());
    auto* result = stageResult.GetGameObject().GetComponent<game::StageFinishedWindow>();
    EXPECT_EQ(result->successState->alpha, 1.0f);
    EXPECT_EQ(result->failureState->alpha, 0.0f);
    EXPECT_TRUE(result->successButton->ActiveInHierarchy());
    EXPECT_FALSE(result->failedButton->ActiveInHierarchy());
    EXPECT_THAT(game.VisibleTexts(), Contains("COMPLETE!"));
    // The finished stage was 0, so 1 must be stored, and before the continue button is pressed.
    // The fallback of 0 makes a value that was never written fail.
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage", 0), 1);

    game.Seconds(1.0f);
    game.Tap("StageFinished/Success/ContinueButton");
    game.Seconds(game::StagesController::kLoadingTime + 0.5f);
    EXPECT_FALSE(stageResult.IsOpened());
    EXPECT_TRUE(ShownAndUsable(game.WindowNamed("MainMenu"))) << "the next stage waits in the main menu";
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MainScene, TheRewardMomentShowsTheSignClearOfPanelsUntilATapOpensTheStageResult) {
    ShippedGame game;
    // With a single board, the first finished board also ends the stage and leads straight to the
    // reward moment.
    PlayBoardsInOneStage(game, 1);
    game.LoadMain();
    game.Frames(2);
    auto& segments = game.Only<game::SegmentsController>();
    const float moveNextDelay =
        game.Engine().Content().Find<game::SegmentsConfig>("Segments")->segmentMoveNextDelay;
    segments.OnSkipSegmentRequested();
    game.Seconds(moveNextDelay + 1.0f);
    game::Window& stageResult = game.WindowNamed("StageFinished");
    EXPECT_FALSE(stageResult.IsOpened());
    // The draw list takes in panels and pictures as well as texts, so this asks for more than the
    // empty text list in the test before.
    EXPECT_THAT(game.DrawList(), IsEmpty()) << "no panel, label or button over the sign";

    // A tap anywhere ends the moment; the result's continue button does not take that same tap.
    auto* continueButton = game.ButtonAt("StageFinished/Success/ContinueButton")
                               .GetGameObject()
                               .GetComponent<game::ContinueButton>();
    int nextStage = 0;
    // The counter holds a reference to nextStage and is declared after it, so it is destroyed
    // first and its handler is gone before the number is.
    struct Counter {
        int& n;
        explicit Counter(int& count) : n(count) {
            game::ContinueButton::RequestNextStage.Add(this, [this] { ++n; });
        }
        ~Counter() { game::ContinueButton::RequestNextStage.RemoveObject(this); }
    } counter(nextStage);
    ASSERT_NE(continueButton, nullptr);
    // The tap lands exactly where the continue button will be, the one place where a single tap
    // could both open the result and press the button. No frame runs before the checks, so the tap
    // itself must open the window.
    game.Tap("StageFinished/Success/ContinueButton");
    EXPECT_TRUE(stageResult.IsOpened());
    EXPECT_EQ(nextStage, 0);
    // The wait is longer than the second in which the continue button refuses taps, so the next
    // tap is the one that raises the count to 1.
    game.Seconds(1.2f);
    EXPECT_TRUE(ShownAndUsable(stageResult));
    // The only stage of this list was its last: the result says so and offers to play again.
    EXPECT_THAT(game.VisibleTexts(), Contains("ALL LEVELS DONE!"));
    EXPECT_THAT(game.VisibleTexts(), Contains("PLAY AGAIN"));
    game.Tap("StageFinished/Success/ContinueButton");
    EXPECT_EQ(nextStage, 1);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MainScene, ASolvedBoardAndALostStageEachFlashTheView) {
    ShippedGame game;
    PlayBoardsInOneStage(game, 2);
    game.LoadMain();
    game.Frames(2);
    const auto* flash = game.ObjectAt("Canvas/Flash").GetComponent<engine::Image>();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->color.a, 0.0f);
    game.Only<game::SegmentsController>().OnSkipSegmentRequested();
    game.Frames(2);
    EXPECT_GT(flash->color.a, 0.0f) << "a solved board flashes";
    // Only the stronger channel is checked, green for a solved board and red for a lost stage
    // below, so the exact colours can be tuned freely.
    EXPECT_GT(flash->color.g, flash->color.r);
    game.Seconds(1.0f);
    // The alpha must be back at exactly zero; otherwise the rest of this flash could pass for the
    // flash of the lost stage below.
    EXPECT_EQ(flash->color.a, 0.0f) << "and the flash is gone within a second";
    game.Only<game::StagesController>().FinishStageFailure();
    game.Frames(2);
    EXPECT_GT(flash->color.a, 0.0f) << "a lost stage flashes";
    EXPECT_GT(flash->color.r, flash->color.g);
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

TEST(MainScene, OnlyTheLastStageOfTheListEndsTheContent) {
    struct Case {
        int stage;
        std::size_t count;
        bool last;
    };
    // The stage number keeps counting after the list has been played through. With 19 stages, 18
    // is the last, 19 is the first of the second round, and 37 = 18 + 19 is the last again. A list
    // of one stage ends at stage 0, and an empty list has no last stage.
    for (const Case& c : {Case{0, 19, false}, Case{18, 19, true}, Case{19, 19, false}, Case{37, 19, true},
                          Case{0, 1, true}, Case{0, 0, false}})
        EXPECT_EQ(game::EndOfContentNotice::IsLastStage(c.stage, c.count), c.last)
            << c.stage << " of " << c.count;
}

TEST(MainScene, ALostStageIsRestartedFromItsResultWindow) {
    ShippedGame game;
    game.StartFromLoader();
    game.Frames(2);
    // Nothing in the shipped game can lose a stage yet (lasers come later): ask the controller directly.
    game.Only<game::StagesController>().FinishStageFailure();
    game.Seconds(0.5f);

    game::Window& stageResult = game.WindowNamed("StageFinished");
    ASSERT_TRUE(ShownAndUsable(stageResult));
    auto* result = stageResult.GetGameObject().GetComponent<game::StageFinishedWindow>();
    EXPECT_EQ(result->failureState->alpha, 1.0f);
    EXPECT_EQ(result->successState->alpha, 0.0f);
    EXPECT_TRUE(result->failedButton->ActiveInHierarchy());
    EXPECT_FALSE(result->successButton->ActiveInHierarchy());
    const std::vector<std::string> texts = game.VisibleTexts();
    EXPECT_THAT(texts, Contains("FAILURE"));
    EXPECT_THAT(texts, Contains("RESTART")) << "the English entry of the game's 重新开始";
    EXPECT_FALSE(game.WindowNamed("Gameplay").IsOpened());

    // Together with the half second above, this puts the tap 1.1 seconds after the stage was lost.
    game.Seconds(0.6f);
    game.Tap("StageFinished/Failure/RestartButton");
    game.Frames(2);
    EXPECT_FALSE(stageResult.IsOpened());
    EXPECT_TRUE(game.WindowNamed("Gameplay").IsOpened());
    EXPECT_EQ(game.Only<game::SegmentsController>().GetCurrentSegmentId(), 0);
    // Losing and restarting must not move the saved progress on, unlike the won stage, which
    // stores 1. A value that was never written also reads as 0 here.
    EXPECT_EQ(game.Engine().Settings().GetInt("Stage", 0), 0);
}

TEST(MainScene, TheBackKeyOpensTheQuitPromptWhoseButtonsGoBackOrQuit) {
    // The saved stage keeps the main menu open instead of starting a board, and the prompt is then
    // expected to open above that menu.
    ShippedGame game({{"Stage", 1}});
    game.StartFromLoader();
    game.Seconds(0.5f);
    game::Window& prompt = game.WindowNamed("QuitGame");
    ASSERT_TRUE(Hidden(prompt));

    game.KeyTap(engine::KeyCode::Escape);
    game.Seconds(0.5f);
    ASSERT_TRUE(ShownAndUsable(prompt));
    EXPECT_THAT(game.VisibleTexts(), Contains("QUIT GAME?"));
    game.Tap("QuitGame/Panel/BackButton");
    EXPECT_FALSE(prompt.IsOpened());
    EXPECT_TRUE(game.WindowNamed("MainMenu").IsOpened()) << "the menu stays open under the prompt";

    game.KeyTap(engine::KeyCode::Escape);
    game.Seconds(0.5f);
    // This has to be an ASSERT: the same key opens and closes the prompt, so the next press only
    // tests closing if the prompt is open now.
    ASSERT_TRUE(prompt.IsOpened());
    game.KeyTap(engine::KeyCode::Escape);  // the back button's own key
    EXPECT_FALSE(prompt.IsOpened());

    game.KeyTap(engine::KeyCode::Escape);
    game.Seconds(0.5f);
    // Read just before the tap, so that the request found afterwards can only come from the quit
    // button and not from the earlier key presses.
    EXPECT_FALSE(engine::Application::QuitRequested());
    game.Tap("QuitGame/Panel/QuitButton");
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_THAT(game.Complaints(), IsEmpty());
}

}  // namespace
}  // namespace content_test
