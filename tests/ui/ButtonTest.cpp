// Taps on buttons, played by the scripted pointer: what clicks, what does not, the pressed and disabled
// looks, and the interface telling the board which touches it caught.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::ScriptedPointer;
using engine::Vec2;
using ui_test::RectSpec;

// A starts at (100, 100) and is 200 by 200, so its centre is 100 + 200 / 2 = 200 on both axes; B
// starts at x = 700, which puts its centre at 800.
const Vec2 kOnA{200, 200}, kOnB{800, 200}, kOnNothing{540, 1500}, kOnHiddenC{540, 1000};

// Buttons A (left) and B (right) in a window group; C in a hidden group.
class ButtonTest : public ::testing::Test {
public:
    // The members build the scene in their initialisers, which run in declaration order. The
    // canvas needs tw, the window needs the canvas, and the buttons need their parent objects, so
    // moving a member up can make it use one that is not built yet.
    ui_test::ScreenSize screen;
    testing_support::TestWorld tw;
    engine::GameObject* canvas = ui_test::MakeCanvas(tw.World(), "Canvas");
    engine::GameObject* window =
        ui_test::MakeRect(canvas, "Window", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::CanvasGroup* windowGroup = window->AddComponent<engine::CanvasGroup>();
    int clicksA = 0, clicksB = 0, clicksC = 0;
    engine::Button* a =
        ui_test::MakeButton(window, "A", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}}, &clicksA);
    engine::Button* b =
        ui_test::MakeButton(window, "B", {{0, 0}, {0, 0}, {0, 0}, {700, 100}, {200, 200}}, &clicksB);
    engine::GameObject* hidden =
        ui_test::MakeRect(canvas, "Hidden", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The lambda is called on the spot, so the group is already hidden before C is created under
    // it.
    engine::CanvasGroup* hiddenGroup = [this] {
        auto* g = hidden->AddComponent<engine::CanvasGroup>();
        g->Hide();
        return g;
    }();
    engine::Button* c = ui_test::MakeButton(
        hidden, "C", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {200, 200}}, &clicksC);
    ScriptedPointer finger{tw.World()};
};

// setup changes the scene before script queues the gesture; the two counts are the clicks expected
// once it has played out.
struct TapCase {
    const char* name;
    std::function<void(ButtonTest&)> setup;
    std::function<void(ScriptedPointer&)> script;
    int clicksA, clicksB;
};

// The same set-up, made afresh for each case of a table.
class ButtonTapTest : public ButtonTest {
    // testing::Test leaves TestBody pure virtual; this empty one lets a test create the fixture as
    // a plain local object.
    void TestBody() override {}
};

TEST(ButtonTapCases, ATapClicksTheButtonPressedAndReleasedOn) {
    const std::vector<TapCase> cases = {
        {"tap on A", [](ButtonTest&) {}, [](ScriptedPointer& f) { f.Tap(kOnA); }, 1, 0},
        {"press and hold, then release on A", [](ButtonTest&) {},
         [](ScriptedPointer& f) { f.Press(kOnA).Hold(2).Release(); }, 1, 0},
        {"press on A, release on B", [](ButtonTest&) {}, [](ScriptedPointer& f) { f.Drag(kOnA, kOnB, 5); }, 0,
         0},
        {"press on A, off and back, release on A", [](ButtonTest&) {},
         [](ScriptedPointer& f) {
             // The finger returns to x = 220, still inside A, which spans 100 to 300. Leaving the
             // button on the way does not cancel the click, as only the places of press and
             // release count.
             f.Press(kOnA).MoveTo(kOnNothing, 3).MoveTo(kOnA + Vec2(20, 0), 3).Release();
         },
         1, 0},
        {"press beside, release on A", [](ButtonTest&) {},
         [](ScriptedPointer& f) { f.Drag(kOnNothing, kOnA, 3); }, 0, 0},
        {"two taps", [](ButtonTest&) {}, [](ScriptedPointer& f) { f.Tap(kOnA).WaitFrames(2).Tap(kOnB); }, 1,
         1},
        {"A not interactable", [](ButtonTest& t) { t.a->interactable = false; },
         [](ScriptedPointer& f) { f.Tap(kOnA); }, 0, 0},
        {"window group not interactable", [](ButtonTest& t) { t.windowGroup->interactable = false; },
         [](ScriptedPointer& f) { f.Tap(kOnA).Tap(kOnB); }, 0, 0},
        {"A inactive", [](ButtonTest& t) { t.a->GetGameObject().SetActive(false); },
         [](ScriptedPointer& f) { f.Tap(kOnA); }, 0, 0},
    };
    for (const TapCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        ButtonTapTest t;
        tc.setup(t);
        tc.script(t.finger);
        // The script calls only queue steps; they are played here, as frames run.
        t.finger.RunToEnd(t.tw.World());
        // A few more frames, so that a click arriving late would be counted too.
        t.tw.Frames(3);
        EXPECT_EQ(t.clicksA, tc.clicksA);
        EXPECT_EQ(t.clicksB, tc.clicksB);
        EXPECT_EQ(t.clicksC, 0);  // hidden all along
    }
}

TEST_F(ButtonTest, AButtonSwitchedOffBeforeTheReleaseDoesNotClick) {
    // Press and Release take a frame each. The single frame below plays the press alone, so the
    // button is switched off while the finger is still down.
    finger.Press(kOnA).Release();
    tw.Frames(1);
    a->interactable = false;
    finger.RunToEnd(tw.World());
    tw.Frames(2);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(ButtonTest, PressedLookFollowsTheFingerOnTheButton) {
    finger.Press(kOnA);
    tw.Frames(1);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(a->CurrentState(), engine::Button::State::Pressed);
    EXPECT_EQ(a->CurrentTint(), a->pressedColor);
    EXPECT_FALSE(b->IsPressed());

    finger.MoveTo(kOnB, 1);
    tw.Frames(1);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_FALSE(b->IsPressed());  // B was not pressed on

    // Again one frame per step: after the first the finger is back on A, which looks pressed
    // again, and after the second it is released and the click has been counted.
    finger.MoveTo(kOnA, 1).Release();
    tw.Frames(1);
    EXPECT_TRUE(a->IsPressed());
    tw.Frames(1);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(a->CurrentTint(), a->normalColor);
    EXPECT_EQ(clicksA, 1);
}

// A resting pointer is not tested against the interface again; a touch that starts always is.
TEST_F(ButtonTest, AButtonShownUnderAStillPointerTakesTheNextTap) {
    a->GetGameObject().SetActive(false);
    finger.Tap(kOnA);
    finger.RunToEnd(tw.World());
    tw.Frames(3);  // the pointer rests on the spot, nothing pressed
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(engine::Input::PointerOverUi());
    a->GetGameObject().SetActive(true);
    tw.Frames(2);
    // The finger lands exactly where the pointer was resting, so no movement can lead to A being
    // found; the start of the touch has to do it.
    finger.Tap(kOnA);
    finger.RunToEnd(tw.World());
    tw.Frames(1);
    EXPECT_EQ(clicksA, 1);
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(ButtonTest, DisabledLookWhenTheButtonOrItsGroupIsNotInteractable) {
    EXPECT_EQ(a->CurrentState(), engine::Button::State::Normal);
    // No frame runs between changing a flag and checking it, so state and tint must follow the
    // flags at once.
    windowGroup->interactable = false;
    EXPECT_EQ(a->CurrentState(), engine::Button::State::Disabled);
    EXPECT_EQ(a->CurrentTint(), a->disabledColor);
    windowGroup->interactable = true;
    b->interactable = false;
    EXPECT_EQ(a->CurrentState(), engine::Button::State::Normal);
    EXPECT_EQ(b->CurrentState(), engine::Button::State::Disabled);
    EXPECT_EQ(c->CurrentState(), engine::Button::State::Disabled);  // its group is hidden
}

// What a board's input sees in its per-frame call.
class CatchRecorder : public engine::Component {
public:
    // Both lists gain one entry per frame, so an index is a frame number counted from when the
    // recorder was added.
    std::vector<bool> caught, over;
    void OnUpdate() override {
        caught.push_back(engine::Input::PointerCaughtByUi());
        over.push_back(engine::Input::PointerOverUi());
    }
};

TEST(ButtonCatchCases, TouchesTheInterfaceCatchesAreReportedForTheWholeGesture) {
    struct Case {
        const char* name;
        Vec2 at;
        std::function<void(ButtonTest&)> setup;
        bool caught;
    };
    // Catching a touch is separate from clicking: a button that is not interactable and a group
    // with alpha 0 still keep the touch from the board, while a hidden group lets it through.
    const std::vector<Case> cases = {
        {"on a button", kOnA, [](ButtonTest&) {}, true},
        {"on nothing", kOnNothing, [](ButtonTest&) {}, false},
        {"on a button of a hidden group", kOnHiddenC, [](ButtonTest&) {}, false},
        {"on a button that is not interactable", kOnA, [](ButtonTest& t) { t.a->interactable = false; },
         true},
        {"on a group that is transparent but catching", kOnA, [](ButtonTest& t) { t.windowGroup->alpha = 0; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonTapTest t;
        c.setup(t);
        // No frame has run yet, so the recorder's first entry is the frame of the press.
        auto* recorder = t.tw.World().CreateObject("Board")->AddComponent<CatchRecorder>();
        // Press, two frames of holding that slide off onto nothing, release, and one frame after.
        t.finger.Press(c.at).MoveTo(kOnNothing, 2).Release().WaitFrames(1);
        t.finger.RunToEnd(t.tw.World());
        // The place of the press decides for the whole gesture. Entries 0 to 3 run from press to
        // release and stay the same although the finger has slid off by then; entry 4, the frame
        // after, is false in every case.
        const std::vector<bool> expected = {c.caught, c.caught, c.caught, c.caught, false};
        EXPECT_EQ(recorder->caught, expected);
        // Unlike caught, this follows where the pointer is now: it matches at the press and is
        // false at the end, with the pointer on nothing.
        EXPECT_EQ(recorder->over.front(), c.caught);
        EXPECT_FALSE(recorder->over.back());
    }
}

TEST_F(ButtonTest, ClickRunsTheHandlersAsATapDoes) {
    // No pointer and no frame are involved, so the handler must have run by the time Click
    // returns.
    a->Click();
    EXPECT_EQ(clicksA, 1);
}

}  // namespace
