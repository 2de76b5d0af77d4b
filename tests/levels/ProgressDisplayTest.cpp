// The interface pieces that follow the stage and segment flow: the stage progress bar, the row of
// segment markers, the stage number labels and the stage result texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/StageConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentsController.h"
#include "game/levels/StagesController.h"
#include "game/levels/ui/CurrentStageLabel.h"
#include "game/levels/ui/NextStageLabel.h"
#include "game/levels/ui/NextStageLabelBackground.h"
#include "game/levels/ui/SegmentWidget.h"
#include "game/levels/ui/SegmentedProgressBarView.h"
#include "game/levels/ui/StageProgressBar.h"
#include "game/levels/ui/StageResultLabel.h"
#include "game/levels/ui/TapToContinueLabel.h"
#include "tests/support/TestWorld.h"

namespace levels_test {
namespace {

using game::SegmentsController;
using game::StagesController;

// --- Stage progress bar -------------------------------------------------------------------------

struct ProgressBar {
    // Both anchors sit at x = 0, so the rectangle's width equals its sizeDelta and does not depend
    // on a parent. Tests can therefore compare Width() with the bar's own arithmetic.
    explicit ProgressBar(float minWidth = 0.0f) {
        world.AddTemplate("ui/Bar", R"({"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [0, 14]},
            {"type": "StageProgressBar", "minWidth": )" +
                                        std::to_string(minWidth) + R"(}]})");
        engine::GameObject* object = world.Spawn("ui/Bar");
        rect = object->GetComponent<engine::RectTransform>();
        bar = object->GetComponent<game::StageProgressBar>();
    }
    float Width() const { return rect->Size().x; }

    // Owns the spawned object; rect and bar are plain pointers into it and are valid as long as
    // this world lives.
    testing_support::TestWorld world;
    engine::RectTransform* rect = nullptr;
    game::StageProgressBar* bar = nullptr;
};

// The target runs from minWidth to the full 600: minWidth + (600 − minWidth) × progress. With
// minWidth 100 and progress 0.25 that is 100 + 500 × 0.25 = 225.
TEST(StageProgressBar, EasesTowardsTheShareDoneAtRateFivePerSecond) {
    struct Case {
        float minWidth;
        float progress;
        float target;
    };
    for (const Case& c : {Case{0, 0.5f, 300}, Case{100, 0.5f, 350}, Case{0, 1, 600}, Case{100, 0.25f, 225},
                          // Progress past the end does not overrun the bar.
                          Case{0, 1.5f, 600}}) {
        SCOPED_TRACE("minWidth " + std::to_string(c.minWidth) + ", progress " + std::to_string(c.progress));
        // A new bar for each case starts at width 0, which the half and three-quarter checks below
        // rely on.
        ProgressBar b(c.minWidth);
        game::StagesControllerEvents::StageProgressChanged.Raise(c.progress);
        // One frame of 0.1 s covers half of the way (0.1 × 5).
        b.world.Frames(1, 0.1f);
        EXPECT_NEAR(b.Width(), c.target * 0.5f, 1e-3f);
        b.world.Frames(1, 0.1f);
        // Each frame covers half of what is left, not half of the whole: for a target of 300 the
        // width goes 0, 150, 225.
        EXPECT_NEAR(b.Width(), c.target * 0.75f, 1e-3f);
        b.world.Seconds(4.0f);
        EXPECT_NEAR(b.Width(), c.target, 0.01f);
        EXPECT_FLOAT_EQ(b.rect->Size().y, 14.0f);
    }
}

TEST(StageProgressBar, ALongFrameDoesNotOvershoot) {
    ProgressBar b;
    game::StagesControllerEvents::StageProgressChanged.Raise(1.0f);
    // The step factor is 2.5 here and has to be capped at 1; uncapped, the bar would jump to 1500
    // instead of stopping at 600.
    b.world.Frames(1, 0.5f);  // 0.5 × 5 is past the whole way
    EXPECT_FLOAT_EQ(b.Width(), 600.0f);
}

TEST(StageProgressBar, ANewStageEmptiesItAtOnceThenItEasesTowardsMinWidth) {
    ProgressBar b(80.0f);
    game::StagesControllerEvents::StageProgressChanged.Raise(1.0f);
    b.world.Seconds(3.0f);
    ASSERT_NEAR(b.Width(), 600.0f, 0.01f);

    // Zero is handled inside the event itself, so the width drops before a frame has run. The
    // easing target is then minWidth, 80, and one frame of 0.1 s brings the bar to 40.
    game::StagesControllerEvents::StageProgressChanged.Raise(0.0f);
    EXPECT_FLOAT_EQ(b.Width(), 0.0f);  // before any frame
    EXPECT_FLOAT_EQ(b.rect->Size().y, 14.0f);
    b.world.Frames(1, 0.1f);
    EXPECT_NEAR(b.Width(), 40.0f, 1e-3f);
    b.world.Seconds(3.0f);
    EXPECT_NEAR(b.Width(), 80.0f, 0.01f);

    // Only exactly 0 snaps; a small share eases down from where the bar is.
    game::StagesControllerEvents::StageProgressChanged.Raise(0.5f);
    b.world.Seconds(3.0f);
    game::StagesControllerEvents::StageProgressChanged.Raise(0.01f);
    // Progress 0.5 had settled at 80 + 520 × 0.5 = 340. The new target is 85.2, but no frame has
    // passed since the event, so the width must still be 340.
    EXPECT_NEAR(b.Width(), 340.0f, 0.01f);
}

// --- Segment markers ----------------------------------------------------------------------------

// A row of markers as authored: the view on a layout group inside a frame whose width it sets.
struct MarkerRow {
    // The three state groups are authored at alpha 0.5, a value that no state uses, so a marker
    // whose state was never applied shows up as '?' in States().
    MarkerRow() {
        world.AddTemplate("ui/Marker", R"({"name": "Marker", "components": [
            {"type": "RectTransform", "sizeDelta": [40, 40]},
            {"type": "SegmentWidget", "finishedState": "Finished", "currentState": "Current", "lockedState": "Locked"}],
          "children": [
            {"name": "Finished", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}]},
            {"name": "Current", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}]},
            {"name": "Locked", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0.5}]}]})");
        // The row stretches over its parent with no size of its own, so its width follows the
        // frame. The view has to resize the parent object, which is why the tests measure the
        // frame.
        world.AddTemplate(
            "ui/Markers",
            R"({"name": "Frame", "components": [{"type": "RectTransform", "sizeDelta": [500, 40]}],
          "children": [{"name": "Row", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "HorizontalLayoutGroup", "spacing": 10},
            {"type": "SegmentedProgressBarView", "segmentWidget": "ui/Marker"}]}]})");
        frame = world.Spawn("ui/Markers");
        view = frame->GetTransform()
                   .Children()[0]
                   ->GetGameObject()
                   .GetComponent<game::SegmentedProgressBarView>();
    }

    // Spawns a stage of `count` segments the way the stage flow does, and lets the frame end.
    void SpawnStage(int count) {
        // Only the number of paths matters to the markers; the segment template named here is not
        // registered in this world.
        stage.segmentPaths.assign(count, engine::TemplateRef{"segments/Any"});
        game::StagesControllerEvents::RequestStageSpawn.Raise(0, &stage);
        world.Frames(1);
    }
    // One letter per marker: F finished, C current, L locked, ? anything else.
    std::string States() const {
        // Reads the view's list in order, so the string's position is the marker's index. A
        // reference whose widget is gone gives 'x', which keeps the later letters in place.
        std::string out;
        for (const auto& ref : view->SpawnedWidgets()) {
            const game::SegmentWidget* w = ref.Get();
            if (!w) {
                out += 'x';
                continue;
            }
            // The alphas are compared exactly. That works because a state is applied as plain 0
            // and 1, with no fading in between.
            const float f = w->finishedState->alpha, c = w->currentState->alpha, l = w->lockedState->alpha;
            if (f == 1 && c == 0 && l == 0)
                out += 'F';
            else if (f == 0 && c == 1 && l == 0)
                out += 'C';
            else if (f == 0 && c == 0 && l == 1)
                out += 'L';
            else
                out += '?';
        }
        return out;
    }
    float FrameWidth() const { return frame->GetComponent<engine::RectTransform>()->Size().x; }
    // Counts the children in the scene instead of the view's own list, so markers the view has
    // dropped but not destroyed would be noticed.
    int LiveWidgetObjects() const {
        int count = 0;
        for (engine::Transform* child : view->GetTransform().Children())
            if (child->GetGameObject().GetComponent<game::SegmentWidget>()) ++count;
        return count;
    }

    testing_support::TestWorld world;
    game::StageConfig stage;
    engine::GameObject* frame = nullptr;
    game::SegmentedProgressBarView* view = nullptr;
};

// The frame's width is n × 40 + (n − 1) × 10: four markers give 160 + 30 = 190. With no segments
// it is 0 and not −10.
TEST(SegmentMarkers, OneMarkerPerSegmentAndTheFrameSizedToHoldThem) {
    MarkerRow row;
    EXPECT_FLOAT_EQ(row.view->WidgetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(row.view->WidgetSpacing(), 10.0f);
    struct Case {
        int segments;
        float width;
    };
    // The same row is used for all the cases, with counts going down, up, through zero and up
    // again, so each spawn must clear what the one before it left.
    for (const Case& c : {Case{4, 190}, Case{1, 40}, Case{2, 90}, Case{0, 0}, Case{3, 140}}) {
        SCOPED_TRACE(std::to_string(c.segments) + " segments");
        row.SpawnStage(c.segments);
        EXPECT_EQ(static_cast<int>(row.view->SpawnedWidgets().size()), c.segments);
        // The previous stage's markers are gone, not kept beside the new ones.
        EXPECT_EQ(row.LiveWidgetObjects(), c.segments);
        EXPECT_FLOAT_EQ(row.FrameWidth(), c.width);
        EXPECT_FLOAT_EQ(row.frame->GetComponent<engine::RectTransform>()->Size().y, 40.0f);
    }
}

TEST(SegmentMarkers, FirstIsCurrentOthersLockedAndEachFollowsTheSegmentCount) {
    MarkerRow row;
    row.SpawnStage(4);
    EXPECT_EQ(row.States(), "CLLL");
    // segmentId is what a marker compares with the reported count, so it must match the marker's
    // position, counting from 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(row.view->SpawnedWidgets()[i]->segmentId, i);

    struct Step {
        int current;
        const char* states;
    };
    // The reported count is the index of the segment being played: markers below it are finished
    // and the one equal to it is current. Count 2 of 4 gives "FFCL". The repeated step checks that
    // hearing the same count twice changes nothing.
    for (const Step& s : {Step{0, "CLLL"}, Step{1, "FCLL"}, Step{2, "FFCL"}, Step{2, "FFCL"}, Step{3, "FFFC"},
                          // After the last segment every marker shows finished.
                          Step{4, "FFFF"}}) {
        game::SegmentsControllerEvents::SegmentsProgressChanged.Raise(s.current, 4);
        EXPECT_EQ(row.States(), s.states) << "current " << s.current;
    }
    // A finished marker is never set back by an earlier count.
    game::SegmentsControllerEvents::SegmentsProgressChanged.Raise(1, 4);
    // At count 1, marker 1 matches and becomes current again, even from finished. Markers 2 and 3
    // lie above the count and keep the state they had, so they stay finished and do not go back to
    // locked.
    EXPECT_EQ(row.States(), "FCFF");
}

TEST(SegmentMarkers, ANewStageStartsTheMarkersAfresh) {
    MarkerRow row;
    row.SpawnStage(3);
    game::SegmentsControllerEvents::SegmentsProgressChanged.Raise(3, 3);
    ASSERT_EQ(row.States(), "FFF");
    // Finished states belong to the markers, not to the view, so replacing the markers is what
    // brings the row back to "CL".
    row.SpawnStage(2);
    EXPECT_EQ(row.States(), "CL");
    // The old markers no longer listen.
    game::SegmentsControllerEvents::SegmentsProgressChanged.Raise(1, 2);
    EXPECT_EQ(row.States(), "FC");
}

TEST(SegmentMarkers, AMissingMarkerTemplateIsReportedAndMakesNoMarkers) {
    testing_support::TestWorld world;
    world.AddTemplate("ui/Markers", R"({"name": "Frame", "components": [{"type": "RectTransform"}],
      "children": [{"name": "Row", "components": [{"type": "RectTransform"}, {"type": "HorizontalLayoutGroup"},
        {"type": "SegmentedProgressBarView"}]}]})");
    // Capturing must begin before the spawn, since the missing template is reported while the
    // object is being set up, not when a stage asks for markers.
    engine::LogCapture log;
    engine::GameObject* frame = world.Spawn("ui/Markers");
    EXPECT_TRUE(log.Contains("Frame/Row: no segmentWidget template is set"))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    game::StageConfig stage;
    stage.segmentPaths.assign(2, engine::TemplateRef{"segments/Any"});
    // Asking for two markers must also be harmless without a template: the view stays alive and
    // its list stays empty.
    game::StagesControllerEvents::RequestStageSpawn.Raise(0, &stage);
    auto* view =
        frame->GetTransform().Children()[0]->GetGameObject().GetComponent<game::SegmentedProgressBarView>();
    EXPECT_TRUE(view->SpawnedWidgets().empty());
}

// --- Labels -------------------------------------------------------------------------------------

// A label object with one of the label components; `fields` sets the component's fields.
template <class T>
struct LabelFixture {
    // The fields text is pasted directly after the type's closing quote, so it must be empty or
    // begin with a comma, as in , "addPrefix": false. Anything else makes the JSON invalid.
    LabelFixture(const std::string& type, const std::string& fields = "") {
        world.AddTemplate("ui/L", R"({"name": "L", "components": [{"type": "RectTransform"},
            {"type": "Label", "text": "authored"}, {"type": ")" +
                                      type + "\"" + fields + "}]}");
        object = world.Spawn("ui/L");
        // Starts with the text "authored", which lets a test tell a label that was left alone from
        // one that was rewritten.
        label = object->GetComponent<engine::Label>();
    }
    testing_support::TestWorld world;
    engine::GameObject* object = nullptr;
    engine::Label* label = nullptr;
};

// Stage indices start at 0 and the label shows index + 1, so 9 becomes 10. This label has its
// prefix on by default, while the next-stage label has it off.
TEST(StageLabels, CurrentStageCountsFromOneWithTheOptionalPrefix) {
    struct Case {
        const char* fields;
        int stageIndex;
        const char* text;
    };
    for (const Case& c :
         {Case{"", 0, "关卡 1"}, Case{"", 9, "关卡 10"}, Case{R"(, "addPrefix": false)", 0, "1"},
          Case{R"(, "addPrefix": false)", 41, "42"}}) {
        LabelFixture<game::CurrentStageLabel> f("CurrentStageLabel", c.fields);
        // The stage may be null here because the label needs only the index.
        game::StagesControllerEvents::RequestStageSpawn.Raise(c.stageIndex, nullptr);
        EXPECT_EQ(f.label->text, c.text);
        // Only a spawn renames it.
        game::StagesControllerEvents::StageStarted.Raise(c.stageIndex + 5);
        EXPECT_EQ(f.label->text, c.text);
    }
}

TEST(StageLabels, NextStageShowsTheFollowingStageWhenAStageStarts) {
    struct Case {
        const char* fields;
        int stageIndex;
        const char* text;
    };
    for (const Case& c : {Case{"", 0, "2"}, Case{"", 8, "10"}, Case{R"(, "addPrefix": true)", 0, "Level 2"},
                          Case{R"(, "addPrefix": true)", 3, "Level 5"}}) {
        LabelFixture<game::NextStageLabel> f("NextStageLabel", c.fields);
        // The reverse of the test above: this label must ignore the spawn and wait for the start.
        // The shifted index would again give a visibly different text.
        game::StagesControllerEvents::RequestStageSpawn.Raise(c.stageIndex + 5, nullptr);
        EXPECT_EQ(f.label->text, "authored");
        game::StagesControllerEvents::StageStarted.Raise(c.stageIndex);
        // The stage after the one that started is index + 2 when counted from 1: index 8 gives
        // "10".
        EXPECT_EQ(f.label->text, c.text);
    }
}

// Each fixture has its own world, but the events are static, so a single Raise reaches both
// labels. Index 0 has to give two different numbers, one from each event.
TEST(StageLabels, ForStageZeroTheCurrentLabelSaysOneAndTheNextSaysTwo) {
    LabelFixture<game::CurrentStageLabel> current("CurrentStageLabel");
    LabelFixture<game::NextStageLabel> next("NextStageLabel");
    game::StagesControllerEvents::RequestStageSpawn.Raise(0, nullptr);
    game::StagesControllerEvents::StageStarted.Raise(0);
    EXPECT_EQ(current.label->text, "关卡 1");
    EXPECT_EQ(next.label->text, "2");
}

TEST(StageLabels, ResultAndHintTextsFollowTheOutcome) {
    LabelFixture<game::StageResultLabel> result("StageResultLabel");
    LabelFixture<game::TapToContinueLabel> hint("TapToContinueLabel");
    // Going from failure to success and back checks that both texts are replaced every time.
    // Success must empty the hint, not leave the failure text standing.
    for (bool success : {false, true, false}) {
        game::StagesControllerEvents::StageFinished.Raise(3, success);
        EXPECT_EQ(result.label->text, success ? "COMPLETE!" : "FAILURE");
        EXPECT_EQ(hint.label->text, success ? "" : "重新开始");
    }
}

TEST(StageLabels, NextStageBackgroundShowsOnlyOnceTheStageIsDone) {
    testing_support::TestWorld world;
    world.AddTemplate("ui/B", R"({"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "NextStageLabelBackground"}]})");
    engine::Image* image = world.Spawn("ui/B")->GetComponent<engine::Image>();
    // The image is on from exactly 1 upwards: 0.999 keeps it hidden and 1.25 shows it. The values
    // fall back after 1.0 and after 1.25 to check that it is also switched off again.
    for (float progress : {0.0f, 0.5f, 0.999f, 1.0f, 0.0f, 1.25f, 2.0f / 3.0f}) {
        game::StagesControllerEvents::StageProgressChanged.Raise(progress);
        EXPECT_EQ(image->Enabled(), progress >= 1.0f) << "progress " << progress;
    }
}

TEST(StageLabels, AGoneLabelNoLongerListensAndAMissingLabelIsReported) {
    LabelFixture<game::StageResultLabel> result("StageResultLabel");
    // Destruction takes effect by the end of a frame, so one frame runs before the event is
    // raised. The fixture's object and label pointers must not be used after that.
    result.world.World().Destroy(result.object);
    result.world.Frames(1);
    game::StagesControllerEvents::StageFinished.Raise(0, true);  // must not reach the destroyed label

    testing_support::TestWorld world;
    world.AddTemplate("ui/NoLabel", R"({"name": "NoLabel", "components": [{"type": "RectTransform"},
        {"type": "TapToContinueLabel"}]})");
    engine::LogCapture log;
    world.Spawn("ui/NoLabel");
    EXPECT_TRUE(log.Contains("TapToContinueLabel NoLabel: no Label on its object"));
    // There is no expectation on this line: the component has no Label to write to, and the test
    // passes if handling the event does not crash.
    game::StagesControllerEvents::StageFinished.Raise(0, false);
}

}  // namespace
}  // namespace levels_test
