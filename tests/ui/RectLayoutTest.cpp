// Where interface rectangles land on the screen: anchors, pivots, nesting, scale, canvas scaling and
// the layout groups.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::UiRect;
using engine::Vec2;
using ui_test::RectSpec;

// Scales such as 0.5625 and anchors such as 0.3 leave rounding in the result, so a thousandth of a
// pixel is allowed.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

// The expected rectangle is its lower-left corner and its size, with y growing upwards.
struct AnchorCase {
    const char* name;
    RectSpec desc;
    UiRect expected;  // on a 1080×1920 canvas at scale 1
};

TEST(RectTransformTest, AnchorsAndPivotsPlaceTheRectangleInTheCanvas) {
    // The size is the span between the anchors plus the size in the spec. The pivot's place within
    // the anchor span, moved by the position, is where the rectangle's own pivot lands. For the
    // last case the span is 270 to 810, so the width is 540 + 0, and with the pivot at 0 the left
    // edge is 270 + 5 = 275; the bottom is 960 - 10 = 950. With margins, 1080 - 40 = 1040 is
    // centred and leaves 20 on each side.
    const std::vector<AnchorCase> cases = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {{490, 935}, {100, 50}}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {{10, 20}, {100, 50}}},
        {"top-right corner, pivot at its own top-right",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}},
         {{870, 1800}, {200, 100}}},
        {"stretched both ways with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}},
         {{20, 50}, {1040, 1820}}},
        {"bottom bar stretched across",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}},
         {{0, 30}, {1080, 120}}},
        {"pivot top-left at the centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}},
         {{540, 860}, {100, 100}}},
        {"stretched anchors off-centre pivot moved",
         {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {5, -10}, {0, 40}},
         {{275, 950}, {540, 40}}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui_test::ScreenSize screen;
        testing_support::TestWorld tw;
        engine::GameObject* canvas = ui_test::MakeCanvas(tw.World(), "Canvas");
        engine::GameObject* go = ui_test::MakeRect(canvas, "Rect", c.desc);
        // The rectangle is read straight after building, with no frame run and no layout pass
        // asked for.
        ExpectRect(go->GetComponent<engine::RectTransform>()->ScreenRect(), c.expected);
    }
}

struct NestingCase {
    const char* name;
    // Receives the parent and child built by the loop below and rearranges them before the child
    // is measured.
    std::function<void(engine::GameObject& parent, engine::GameObject& child)> setup;
    UiRect expected;
};

TEST(RectTransformTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    const std::vector<NestingCase> cases = {
        {"child anchored to the parent's upper-right quarter",
         [](engine::GameObject&, engine::GameObject& child) {
             // The parent covers 100 to 500 on both axes, so its upper-right quarter starts at 300
             // and is 200 wide. The pivot and position stay at the defaults of the spec, centred
             // and zero.
             auto* r = child.GetComponent<engine::RectTransform>();
             r->anchorMin = {0.5f, 0.5f};
             r->anchorMax = {1, 1};
             r->sizeDelta = {0, 0};
         },
         {{300, 300}, {200, 200}}},
        {"parent scaled 2× about its pivot scales the child too",
         [](engine::GameObject& parent, engine::GameObject& child) {
             auto* p = parent.GetComponent<engine::RectTransform>();
             // At scale 1 the parent would cover 490 to 590 across and 910 to 1010 up. Doubled
             // about its centre (540, 960) it starts at (440, 860), and the child's 10 units in
             // that corner become 20 pixels.
             p->anchorMin = p->anchorMax = p->pivot = {0.5f, 0.5f};
             p->anchoredPosition = {0, 0};
             p->sizeDelta = {100, 100};
             parent.GetTransform().SetLocalScale({2, 2, 1});
             auto* r = child.GetComponent<engine::RectTransform>();
             r->anchorMin = r->anchorMax = r->pivot = {0, 0};
             r->sizeDelta = {10, 10};
         },
         {{440, 860}, {20, 20}}},
        {"an object without a rectangle passes its parent's on",
         [](engine::GameObject& parent, engine::GameObject& child) {
             // The object put in between has no RectTransform, so the child must stretch over the
             // rectangle of its grandparent, 400×400 at (100, 100).
             engine::GameObject* plain = parent.GetWorld().CreateObject("Plain", &parent.GetTransform());
             child.GetTransform().SetParent(&plain->GetTransform(), false);
             auto* r = child.GetComponent<engine::RectTransform>();
             r->anchorMin = {0, 0};
             r->anchorMax = {1, 1};
             r->sizeDelta = {0, 0};
         },
         {{100, 100}, {400, 400}}},
    };
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui_test::ScreenSize screen;
        testing_support::TestWorld tw;
        engine::GameObject* canvas = ui_test::MakeCanvas(tw.World(), "Canvas");
        engine::GameObject* parent =
            ui_test::MakeRect(canvas, "Parent", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
        engine::GameObject* child = ui_test::MakeRect(parent, "Child");
        c.setup(*parent, *child);
        ExpectRect(child->GetComponent<engine::RectTransform>()->ScreenRect(), c.expected);
    }
}

TEST(RectTransformTest, CanvasScalesFromItsReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        // The weight between following the screen's width (0) and its height (1). The first two
        // screens have the canvas's own shape, so either axis gives the same scale; only the
        // landscape one tells them apart, with 1920 / 1080 by width against 0.5625 by height.
        float match;
        UiRect expected;  // a centred 100×50 rectangle
    } cases[] = {
        {1080, 1920, 0, {{490, 935}, {100, 50}}},
        {540, 960, 0, {{245, 467.5f}, {50, 25}}},
        // A landscape window following the height: 1080 / 1920 pixels per unit.
        {1920, 1080, 1, {{960 - 28.125f, 540 - 14.0625f}, {56.25f, 28.125f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Set before the canvas is built and measured, and put back at the end of each round.
        ui_test::ScreenSize screen(c.width, c.height);
        testing_support::TestWorld tw;
        engine::GameObject* canvas = ui_test::MakeCanvas(tw.World(), "Canvas");
        canvas->GetComponent<engine::Canvas>()->matchWidthOrHeight = c.match;
        engine::GameObject* go =
            ui_test::MakeRect(canvas, "Rect", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
        ExpectRect(go->GetComponent<engine::RectTransform>()->ScreenRect(), c.expected);
    }
}

TEST(RectTransformTest, SetSizeKeepsTheAnchors) {
    ui_test::ScreenSize screen;
    testing_support::TestWorld tw;
    engine::GameObject* canvas = ui_test::MakeCanvas(tw.World(), "Canvas");
    auto* bar = ui_test::MakeRect(canvas, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}})
                    ->GetComponent<engine::RectTransform>();
    // The bar is stretched across 1080 units, so reaching 500 takes a size delta of 500 - 1080 =
    // -580. The anchors and the height of 80 must stay as they were, and the centred pivot puts
    // the left edge at 540 - 250 = 290.
    bar->SetWidth(500);
    EXPECT_EQ(bar->anchorMin, Vec2(0, 0));
    EXPECT_EQ(bar->anchorMax, Vec2(1, 0));
    EXPECT_EQ(bar->Size(), Vec2(500, 80));
    ExpectRect(bar->ScreenRect(), {{290, 0}, {500, 80}});
}

// ---- layout groups -------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    // Adds the group under test to the container and sets it up; the children are created
    // afterwards.
    std::function<engine::LayoutGroup*(engine::GameObject&)> addGroup;
    // A row or column keeps these sizes, while the grid replaces them with its cell size.
    std::vector<Vec2> childSizes;
    std::vector<UiRect> expected;  // the children's screen rectangles
};

TEST(LayoutGroupTest, GroupsPlaceTheirActiveChildrenInOrder) {
    // The container: 400×300 with its bottom-left corner at (100, 200).
    const std::vector<LayoutCase> cases = {
        {"row from the upper left with padding",
         [](engine::GameObject& go) {
             // The first padding number pushes in from the left and the third down from the top.
             // The container's top is 500, so the children's tops line up at 493: the 40-high ones
             // start at 453 and the 20-high one at 473. Going right, 105 + 40 + 10 = 155, then 155
             // + 60 + 10 = 225.
             auto* g = go.AddComponent<engine::HorizontalLayoutGroup>();
             g->spacing = 10;
             g->padding = {5, 0, 7, 0};
             return g;
         },
         {{40, 40}, {60, 20}, {40, 40}},
         {{{105, 453}, {40, 40}}, {{155, 473}, {60, 20}}, {{225, 453}, {40, 40}}}},
        {"row of four markers centred: 40 wide, 10 apart, 190 in all",
         [](engine::GameObject& go) {
             // The row leaves 400 - 190 = 210 free, so it starts 105 in, at x = 205. Across the
             // row each child is centred by itself: 200 + (300 - 40) / 2 = 330.
             auto* g = go.AddComponent<engine::HorizontalLayoutGroup>();
             g->spacing = 10;
             g->childAlignment = engine::Alignment::MiddleCenter;
             return g;
         },
         {{40, 40}, {40, 40}, {40, 40}, {40, 40}},
         {{{205, 330}, {40, 40}}, {{255, 330}, {40, 40}}, {{305, 330}, {40, 40}}, {{355, 330}, {40, 40}}}},
        {"column from the top, centred across",
         [](engine::GameObject& go) {
             // The first child hangs from the top at 500 and starts at 450; the second lies 5
             // below it, at 450 - 5 - 30 = 415. Each is centred by its own width, which gives x =
             // 250 and x = 200.
             auto* g = go.AddComponent<engine::VerticalLayoutGroup>();
             g->spacing = 5;
             g->childAlignment = engine::Alignment::UpperCenter;
             return g;
         },
         {{100, 50}, {200, 30}},
         {{{250, 450}, {100, 50}}, {{200, 415}, {200, 30}}}},
        {"grid of two columns fills rows top to bottom",
         [](engine::GameObject& go) {
             // The third child wraps to a second row, at 450 - 5 - 50 = 395. The children ask for
             // 1×1, so the expected 100×50 can only come from the cell size.
             auto* g = go.AddComponent<engine::GridLayoutGroup>();
             g->cellSize = {100, 50};
             g->columns = 2;
             g->spacing = 10;
             g->rowSpacing = 5;
             return g;
         },
         {{1, 1}, {1, 1}, {1, 1}},
         {{{100, 450}, {100, 50}}, {{210, 450}, {100, 50}}, {{100, 395}, {100, 50}}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui_test::ScreenSize screen;
        testing_support::TestWorld tw;
        engine::GameObject* canvas = ui_test::MakeCanvas(tw.World(), "Canvas");
        engine::GameObject* container =
            ui_test::MakeRect(canvas, "Container", {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300}});
        c.addGroup(*container);
        std::vector<engine::RectTransform*> children;
        for (std::size_t i = 0; i < c.childSizes.size(); ++i) {
            // The anchors and pivot are set to something no group here would ask for, so a child
            // left where it was built cannot pass as placed.
            engine::GameObject* child =
                ui_test::MakeRect(container, "Child" + std::to_string(i),
                                  {{0.3f, 0.7f}, {0.3f, 0.7f}, {0.5f, 0.5f}, {0, 0}, c.childSizes[i]});
            children.push_back(child->GetComponent<engine::RectTransform>());
        }
        // An inactive child takes no place.
        ui_test::MakeRect(container, "Hidden", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {999, 999}})
            ->SetActive(false);
        // The groups get one explicit layout pass once all children exist, since this test runs no
        // frames.
        tw.World().EnsureSystem<engine::UiSystem>().UpdateLayout();
        // The loop below indexes both lists with the same counter.
        ASSERT_EQ(children.size(), c.expected.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            ExpectRect(children[i]->ScreenRect(), c.expected[i]);
        }
    }
}

}  // namespace

// The device's safe area: a window's content keeps inside it, a backdrop runs under the bands.
struct SafeAreaCase {
    const char* name;
    // Widths of the bands in pixels, measured inwards from each screen edge.
    engine::ScreenInsets insets;  // top, right, bottom, left
    RectSpec parent;              // in the canvas
    engine::SafeAreaMode mode;
    UiRect expected;  // of a child stretched over its anchor area, on a 1080×1920 canvas at scale 1
};

TEST(RectTransformTest, SafeAreaModesLayAChildInsideOrUnderTheBands) {
    // Serves both as a parent filling the canvas and as the child in every case, so the result
    // depends on the parent and the mode alone.
    const RectSpec full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    const RectSpec box{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}};
    // A 300-high strip along the top edge, from y = 1620 to 1920, which reaches into the upper
    // band.
    const RectSpec top{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}};
    // With bands of 100, 20, 50 and 10 the area left is x 10 to 1060 and y 50 to 1820. Fit cuts
    // the parent down to what it shares with that area: the top strip keeps 1620 to 1820, so 200
    // of its 300. Bleed ignores the parent, and None ignores the bands.
    const std::vector<SafeAreaCase> cases = {
        {"no insets: the parent's rectangle", {}, full, engine::SafeAreaMode::Fit, {{0, 0}, {1080, 1920}}},
        {"fit: the screen less the bands",
         {100, 20, 50, 10},
         full,
         engine::SafeAreaMode::Fit,
         {{10, 50}, {1050, 1770}}},
        {"fit: a parent reaching into the notch loses that part",
         {100, 20, 50, 10},
         top,
         engine::SafeAreaMode::Fit,
         {{10, 1620}, {1050, 200}}},
        {"fit: a parent clear of the bands is unchanged",
         {100, 20, 50, 10},
         box,
         engine::SafeAreaMode::Fit,
         {{440, 860}, {200, 200}}},
        {"bleed: the whole screen whatever the parent",
         {100, 20, 50, 10},
         box,
         engine::SafeAreaMode::Bleed,
         {{0, 0}, {1080, 1920}}},
        {"none: the parent's rectangle",
         {100, 20, 50, 10},
         box,
         engine::SafeAreaMode::None,
         {{440, 860}, {200, 200}}},
    };
    for (const SafeAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui_test::ScreenSize screen;
        // The insets are shared state on Screen, so they are in place before the rectangle is
        // read.
        engine::Screen::SetSafeAreaInsets(c.insets);
        testing_support::TestWorld tw;
        engine::GameObject* canvas = ui_test::MakeCanvas(tw.World(), "Canvas");
        engine::GameObject* parent = ui_test::MakeRect(canvas, "Parent", c.parent);
        engine::GameObject* child = ui_test::MakeRect(parent, "Child", full);
        child->GetComponent<engine::RectTransform>()->safeArea = c.mode;
        ExpectRect(child->GetComponent<engine::RectTransform>()->ScreenRect(), c.expected);
        // ScreenSize remembers just the width and height, so the insets have to be cleared by hand
        // or the next case and later tests would inherit them.
        engine::Screen::SetSafeAreaInsets({});
    }
}

TEST(RectTransformTest, SafeAreaOfAPillarBoxedColumnCountsOnlyBandsReachingIntoIt) {
    // Declared before the window size changes, so that its destructor brings back the size from
    // before the test.
    ui_test::ScreenSize screen;
    engine::Screen::SetWindowSize(1280, 720);  // a 540-wide column from x = 370
    // The bars beside the column are (1280 - 540) / 2 = 370 wide. The left band of 40 ends inside
    // its bar and counts as 0; the right band of 400 passes its bar by 30, leaving 540 - 30 = 510.
    // Results are in the column's own pixels, so top and bottom work out as 720 - 30 and 20.
    engine::Screen::SetSafeAreaInsets({30, 400, 20, 40});
    EXPECT_EQ(engine::Screen::SafeLeft(), 0) << "the left band lies under the bar";
    EXPECT_EQ(engine::Screen::SafeRight(), 510) << "the right band reaches 30 pixels into the column";
    EXPECT_EQ(engine::Screen::SafeBottom(), 20);
    EXPECT_EQ(engine::Screen::SafeTop(), 690);
    // Taken at face value, -5 would put the top at 725, above the screen.
    engine::Screen::SetSafeAreaInsets({-5, 0, 0, 0});
    EXPECT_EQ(engine::Screen::SafeTop(), 720) << "a negative inset counts as none";
    engine::Screen::SetSafeAreaInsets({});
}
