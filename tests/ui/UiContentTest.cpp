// An interface authored as a template: every piece is readable from content, and a button's wired
// calls run on a tap; bad wiring is refused with the place it was written.
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiCalls.h"
#include "tests/ui/UiTestSupport.h"

namespace {

// Stands in for a game's window component; the counter shows how often the wired call reached it.
class PromptForTest : public engine::Component {
public:
    int toggles = 0;
    void Toggle() { ++toggles; }
};

// The variable exists so that its initialiser runs before main does. The component's type name and
// its callable method must both be registered before a template that mentions them is spawned.
const bool registered = [] {
    engine::RegisterComponent<PromptForTest>("PromptForTest");
    engine::RegisterUiMethod<PromptForTest>("PromptForTest", "Toggle", &PromptForTest::Toggle);
    return true;
}();

// The button names no target graphic, and the test expects the image on the same object to be
// chosen. The caption fills the button but is no raycast target, so a tap on the text falls
// through to the button's image. "Row" comes later in the tree but carries no graphic that could
// cover the button.
const char* kWindow = R"({
  "name": "Canvas",
  "components": [ { "type": "Canvas", "sortOrder": 2, "referenceResolution": [1080, 1920] } ],
  "children": [
    { "name": "Prompt",
      "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true },
        { "type": "PromptForTest" } ],
      "children": [
        { "name": "Ok",
          "components": [
            { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
              "anchoredPosition": [0, 100], "sizeDelta": [300, 120] },
            { "type": "Image", "sprite": "ui/button", "color": "#20C0FF", "preserveAspect": true,
              "fillMethod": "Vertical", "fillAmount": 1 },
            { "type": "Button", "pressedColor": [0.5, 0.5, 0.5], "clickCalls": [ { "target": "Prompt", "call": "PromptForTest.Toggle" } ] } ],
          "children": [
            { "name": "Caption",
              "components": [
                { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                { "type": "Label", "text": "重新开始", "fontSize": 48, "alignment": "MiddleCenter", "raycastTarget": false } ] } ] },
        { "name": "Row",
          "components": [
            { "type": "RectTransform", "sizeDelta": [500, 100] },
            { "type": "HorizontalLayoutGroup", "spacing": 10, "padding": [0, 0, 0, 0], "childAlignment": "MiddleCenter" } ] }
      ] }
  ]
})";

TEST(UiContentTest, AWindowFromATemplateTapsThroughToItsWiredCall) {
    ui_test::ScreenSize screen;
    testing_support::TestWorld tw;
    tw.AddTemplate("ui/Prompt", kWindow);
    engine::GameObject* root = tw.Spawn("ui/Prompt");
    // Everything below goes through root, so a failed spawn has to stop the test here.
    ASSERT_NE(root, nullptr);

    // Find takes a path of child names below the root, which is why "Canvas" itself does not
    // appear in it.
    auto* prompt = root->GetTransform().Find("Prompt")->GetGameObject().GetComponent<PromptForTest>();
    engine::GameObject& ok = root->GetTransform().Find("Prompt/Ok")->GetGameObject();
    auto* button = ok.GetComponent<engine::Button>();
    auto* image = ok.GetComponent<engine::Image>();
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortOrder, 2);
    EXPECT_EQ(image->sprite, "ui/button");
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_EQ(image->fillMethod, engine::ImageFill::Vertical);
    EXPECT_EQ(button->targetGraphic.Get(), image);
    auto* caption =
        root->GetTransform().Find("Prompt/Ok/Caption")->GetGameObject().GetComponent<engine::Label>();
    EXPECT_EQ(caption->text, "重新开始");
    EXPECT_FALSE(caption->raycastTarget);
    EXPECT_EQ(root->GetTransform()
                  .Find("Prompt/Row")
                  ->GetGameObject()
                  .GetComponent<engine::HorizontalLayoutGroup>()
                  ->spacing,
              10);

    int clicks = 0;
    // Added in code next to the call wired in the template: one tap must run both, and each
    // exactly once.
    button->OnClick.Add(&clicks, [&clicks] { ++clicks; });
    engine::ScriptedPointer finger(tw.World());
    // The button is 300×120, standing 100 above the bottom centre, so the tap lands at (540, 160).
    finger.Tap(ok.GetComponent<engine::RectTransform>()->ScreenRect().Center());
    // The tap is only scripted at first; the counters are read after the world has played it
    // through.
    finger.RunToEnd(tw.World());
    EXPECT_EQ(prompt->toggles, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(UiContentTest, BadClickWiringNamesThePlace) {
    struct Case {
        const char* name;
        // One entry of "clickCalls", written as JSON and pasted into the template below.
        const char* call;
        // A part of the message, so the wording around it is free to change.
        const char* expected;
    } cases[] = {
        {"unknown method", R"({ "target": "Prompt", "call": "PromptForTest.Close" })",
         "\"PromptForTest.Close\" is not a method buttons can call"},
        {"target without the component", R"({ "target": "Ok", "call": "PromptForTest.Toggle" })",
         "object \"Ok\" has no PromptForTest to call PromptForTest.Toggle on"},
        {"missing target", R"({ "call": "PromptForTest.Toggle" })", "needs \"target\""},
        {"unknown field", R"({ "target": "Prompt", "call": "PromptForTest.Toggle", "when": "now" })",
         "unknown field \"when\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_test::ScreenSize screen;
        testing_support::TestWorld tw;
        // "Prompt" has the component and "Ok" has the image and button, so the pasted entry is the
        // one thing wrong. Aiming at "Ok" fails because the object exists but has no
        // PromptForTest.
        const std::string json =
            std::string(R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Prompt", "components": [ { "type": "PromptForTest" } ] },
            { "name": "Ok", "components": [ { "type": "Image" }, { "type": "Button", "clickCalls": [ )") +
            c.call + R"( ] } ] } ] })";
        tw.AddTemplate("ui/Bad", json);
        try {
            tw.Spawn("ui/Bad");
            // Records a failure without throwing, so the object count below is still checked when
            // the spawn wrongly succeeds.
            ADD_FAILURE() << "bad wiring was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(e.Message().find(c.expected), std::string::npos) << e.what();
            // The place must lead to the entry itself, the first in the list, and not just to the
            // button or the template.
            EXPECT_NE(e.Where().pointer.find("clickCalls/0"), std::string::npos) << e.what();
        }
        // A refused template must leave nothing behind, not even the objects that came before the
        // bad button.
        EXPECT_EQ(tw.World().ObjectCount(), 0u);
    }
}

}  // namespace
