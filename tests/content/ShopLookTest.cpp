// The skins shop as the player reads it: every text stands out from what it is drawn on (a contrast
// of at least 4.5:1, the usual bar for readable text), and the open tab is marked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Window.h"
#include "game/economy/ui/SkinsWindow.h"
#include "tests/content/ShippedGame.h"

namespace content_test {
namespace {

engine::Color Over(const engine::Color& top, const engine::Color& below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a),
            1.0f};
}

// The colour behind a text: the images drawn before it under its centre, composited over the scene's
// dark background.
engine::Color Behind(const std::vector<engine::UiDrawItem>& items, std::size_t index) {
    engine::Color color{0.04f, 0.055f, 0.11f, 1.0f};
    const engine::Vec2 centre = items[index].rect.Center();
    for (std::size_t i = 0; i < index; ++i)
        if (items[i].image && items[i].rect.Contains(centre)) color = Over(items[i].color, color);
    return color;
}

void ExpectReadable(ShippedGame& game, const std::string& what) {
    const std::vector<engine::UiDrawItem> items = game.DrawList();
    std::size_t first = 0;  // behind the shop's dim nothing counts
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].graphic->GetGameObject().Path() == "Canvas/Skins/Dim") first = i;
    int texts = 0;
    for (std::size_t i = first; i < items.size(); ++i) {
        if (!items[i].label || items[i].label->text.empty()) continue;
        ++texts;
        const engine::Color background = Behind(items, i);
        const engine::Color text = Over(items[i].color, background);
        EXPECT_GE(ContrastRatio(text, background), 4.5f)
            << what << ": " << items[i].graphic->GetGameObject().Path() << " \"" << items[i].label->text
            << "\"";
    }
    EXPECT_GT(texts, 5) << what;
}

TEST(ShopLook, EveryTextIsReadableAndTheOpenTabIsMarked) {
    ShippedGame game({{"Stage", 1}});
    game.StartFromLoader();
    game.Seconds(0.5f);
    game.Tap("MainMenu/SkinsShopButton");
    game.Seconds(0.6f);
    ExpectReadable(game, "cables");
    auto marked = [&](const std::string& tab) {
        const engine::GameObject& mark = game.ObjectAt("Canvas/Skins/Panel/" + tab + "/Selected");
        return mark.ActiveInHierarchy();
    };
    EXPECT_TRUE(marked("CablesTabButton"));
    EXPECT_FALSE(marked("PowerBoxesTabButton"));

    game.Tap("Skins/Panel/PowerBoxesTabButton");
    game.Seconds(0.4f);
    ExpectReadable(game, "boxes");
    EXPECT_FALSE(marked("CablesTabButton"));
    EXPECT_TRUE(marked("PowerBoxesTabButton"));
}

}  // namespace
}  // namespace content_test
