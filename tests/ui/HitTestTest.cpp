// Which graphic a touch lands on: the topmost in draw order that catches touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/UiTestSupport.h"

namespace {

using ui_test::RectSpec;

// Two canvases: "Main" (sort order 0) with a full-screen "Back" and, in "Panel" (an interface group),
// a centred "Front"; and "Overlay" (sort order 1, made first) with a "Badge" over the centre's left half.
struct Scene {
    // Members are built in this order and destroyed in reverse: the screen size is set before the
    // world exists and put back after the world is gone, and each object needs the parent declared
    // above it.
    ui_test::ScreenSize screen;
    testing_support::TestWorld tw;
    engine::GameObject* overlay = ui_test::MakeCanvas(tw.World(), "Overlay", 1);
    // The pivot on its right edge puts the badge left of the centre line, over x 440 to 540 and y
    // 910 to 1010.
    engine::Image* badge =
        ui_test::MakeImage(overlay, "Badge", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}});
    engine::GameObject* main = ui_test::MakeCanvas(tw.World(), "Main", 0);
    engine::Image* back = ui_test::MakeImage(main, "Back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::GameObject* panel =
        ui_test::MakeRect(main, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    engine::CanvasGroup* group = panel->AddComponent<engine::CanvasGroup>();
    // Covers x 340 to 740 and y 760 to 1160, so both probe points fall on it.
    engine::Image* front =
        ui_test::MakeImage(panel, "Front", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    engine::UiSystem& ui = tw.World().EnsureSystem<engine::UiSystem>();

    std::string HitAt(engine::Vec2 point) {
        engine::Graphic* hit = ui.Raycast(point);
        return hit ? hit->GetGameObject().Name() : "nothing";
    }
};

struct HitCase {
    const char* name;
    // Applied to a freshly built scene before the two probes.
    std::function<void(Scene&)> change;
    std::string atCentreRight;  // (640, 960): under Front, not under Badge
    std::string atCentreLeft;   // (500, 960): under Front and Badge
};

TEST(HitTestTest, TheTopmostGraphicThatCatchesTouchesIsHit) {
    // Each row changes one thing about the scene, except those that need a second step to make
    // their point. A group at alpha 0 still catches touches, while Hide() and blocksRaycasts =
    // false both let them through to "Back".
    const std::vector<HitCase> cases = {
        {"as built", [](Scene&) {}, "Front", "Badge"},
        {"not a raycast target", [](Scene& s) { s.front->raycastTarget = false; }, "Back", "Badge"},
        {"group hidden", [](Scene& s) { s.group->Hide(); }, "Back", "Badge"},
        {"group lets touches through at full opacity", [](Scene& s) { s.group->blocksRaycasts = false; },
         "Back", "Badge"},
        {"group transparent but catching", [](Scene& s) { s.group->alpha = 0; }, "Front", "Badge"},
        {"group not interactable still catches", [](Scene& s) { s.group->interactable = false; }, "Front",
         "Badge"},
        {"disabled group has no say",
         [](Scene& s) {
             // Hide() alone would send the right probe to "Back"; switching the group off has to
             // cancel that and give "Front" again.
             s.group->Hide();
             s.group->SetEnabled(false);
         },
         "Front", "Badge"},
        {"object inactive", [](Scene& s) { s.front->GetGameObject().SetActive(false); }, "Back", "Badge"},
        {"image disabled", [](Scene& s) { s.front->SetEnabled(false); }, "Back", "Badge"},
        {"overlay sorted below", [](Scene& s) { s.overlay->GetComponent<engine::Canvas>()->sortOrder = -1; },
         "Front", "Front"},
        {"overlay canvas off", [](Scene& s) { s.overlay->GetComponent<engine::Canvas>()->SetEnabled(false); },
         "Front", "Front"},
        {"later sibling on top", [](Scene& s) { s.back->GetTransform().SetSiblingIndex(1); }, "Back",
         "Badge"},
        {"everything hidden",
         [](Scene& s) {
             s.back->raycastTarget = false;
             s.group->Hide();
             s.overlay->SetActive(false);
         },
         "nothing", "nothing"},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for every row, so that no change carries over into the next one.
        Scene scene;
        c.change(scene);
        EXPECT_EQ(scene.HitAt({640, 960}), c.atCentreRight);
        EXPECT_EQ(scene.HitAt({500, 960}), c.atCentreLeft);
    }
}

TEST(HitTestTest, ATouchOnAButtonsLabelGoesToTheButton) {
    Scene scene;
    int clicks = 0;
    engine::Button* button =
        ui_test::MakeButton(scene.panel, "Button", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100}}, &clicks);
    engine::Label* label =
        ui_test::MakeRect(&button->GetGameObject(), "Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
            ->AddComponent<engine::Label>();
    // The caption is the button's child and fills it, so it is drawn above the button's image and
    // is the graphic the ray returns. ButtonFor then leads from that graphic to the button, and
    // gives null for one that belongs to no button.
    EXPECT_EQ(scene.ui.Raycast({50, 50}), label);
    EXPECT_EQ(engine::UiSystem::ButtonFor(label), button);
    EXPECT_EQ(engine::UiSystem::ButtonFor(scene.back), nullptr);
}

}  // namespace
