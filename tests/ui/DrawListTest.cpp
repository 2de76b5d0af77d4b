// What the drawer is given: every visible graphic back to front, with its screen rectangle and the
// colour it is drawn with.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/ScriptedPointer.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Vec2;

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(DrawListTest, VisibleGraphicsBackToFrontWithTheirLook) {
    ui_test::ScreenSize screen(540, 960);
    testing_support::TestWorld tw;
    // Made first but sorted at 5 against 0, so its title must still come last in the list.
    engine::GameObject* hud = ui_test::MakeCanvas(tw.World(), "Hud", 5);
    engine::Label* title =
        ui_test::MakeRect(hud, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 100}})
            ->AddComponent<engine::Label>();
    title->text = "关卡 1";
    engine::GameObject* world = ui_test::MakeCanvas(tw.World(), "Back", 0);
    engine::Image* background =
        ui_test::MakeImage(world, "Background", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    background->color = {0.2f, 0.4f, 0.6f, 1.0f};

    engine::GameObject* panel =
        ui_test::MakeRect(world, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The group's alpha multiplies into what lies under the panel: the bar's own 0.8 is drawn as
    // 0.4.
    panel->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    engine::Image* bar = ui_test::MakeImage(panel, "Bar", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
    bar->color = {1, 0, 0, 0.8f};
    bar->fillMethod = engine::ImageFill::Horizontal;
    bar->fillAmount = 0.25f;
    int clicks = 0;
    engine::Button* button =
        ui_test::MakeButton(panel, "Button", {{0, 0}, {0, 0}, {0, 0}, {0, 300}, {200, 100}}, &clicks);

    engine::GameObject* hidden =
        ui_test::MakeRect(world, "Closed", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Neither the image under this hidden group nor the fully clear one after it may reach the
    // list.
    hidden->AddComponent<engine::CanvasGroup>()->Hide();
    ui_test::MakeImage(hidden, "Invisible");
    ui_test::MakeImage(world, "Clear")->color = Color::Clear();

    engine::ScriptedPointer finger(tw.World());
    // The button's 200×100 units at (0, 300) cover (0, 150) to (100, 200) in pixels, so this is
    // its centre.
    finger.Press({50, 175});  // on the button: screen pixels are half the reference units
    // The list is collected with the finger still down, because the tint checked for items[2] is
    // the pressed one.
    tw.Frames(1);
    ASSERT_TRUE(button->IsPressed());

    const std::vector<engine::UiDrawItem> items =
        tw.World().EnsureSystem<engine::UiSystem>().CollectDrawList();
    std::vector<const engine::Graphic*> order;
    for (const auto& item : items) order.push_back(item.graphic);
    const std::vector<const engine::Graphic*> expected = {background, bar, button->targetGraphic.Get(),
                                                          title};
    // Items 0 to 3 are indexed below, so a list of another length has to end the test here.
    ASSERT_EQ(order, expected);

    const engine::UiDrawItem& back = items[0];
    EXPECT_EQ(back.image, background);
    EXPECT_EQ(back.rect, (engine::UiRect{{0, 0}, {540, 960}}));
    ExpectColor(back.color, background->color);

    const engine::UiDrawItem& barItem = items[1];
    EXPECT_EQ(barItem.rect, (engine::UiRect{{50, 50}, {200, 20}}));
    // A quarter fill cuts the drawn width from 200 to 50 and the right texture edge from 1 to 0.25
    // together, so the sprite is cropped and not squeezed. The plain rect keeps its full size.
    EXPECT_EQ(barItem.drawRect, (engine::UiRect{{50, 50}, {50, 20}}));
    EXPECT_EQ(barItem.uvMax, Vec2(0.25f, 1.0f));
    ExpectColor(barItem.color, {1, 0, 0, 0.4f});

    // Pressed: the button's pressed tint, and the panel's half opacity.
    const Color pressed = button->pressedColor;
    ExpectColor(items[2].color, {pressed.r, pressed.g, pressed.b, 0.5f});

    const engine::UiDrawItem& label = items[3];
    EXPECT_EQ(label.label, title);
    EXPECT_EQ(label.image, nullptr);
    EXPECT_EQ(label.canvas, hud->GetComponent<engine::Canvas>());
    EXPECT_FLOAT_EQ(label.pixelScale, 0.5f);
    // 600×100 units hung from the top centre start at (240, 1820), which half scale turns into
    // (120, 910).
    EXPECT_EQ(label.rect, (engine::UiRect{{120, 910}, {300, 50}}));
}

TEST(DrawListTest, FitAspectCentresTheSpriteInsideTheRectangle) {
    // Here the height is the limit: 100×100 fits, and the spare 100 of width is split into 50 on
    // either side. In the next line the width is the limit: 100 / 2 gives a height of 50, and y
    // becomes 10 + (300 - 50) / 2 = 135.
    EXPECT_EQ(engine::Image::FitAspect({{0, 0}, {200, 100}}, 1.0f), (engine::UiRect{{50, 0}, {100, 100}}));
    EXPECT_EQ(engine::Image::FitAspect({{10, 10}, {100, 300}}, 2.0f), (engine::UiRect{{10, 135}, {100, 50}}));
}

}  // namespace
