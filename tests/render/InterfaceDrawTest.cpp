// The interface drawn over the frame: labels in the CJK font, images in their colours, hidden groups
// not at all.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/frontend/ui/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

// These tests render interface objects in a real window and read the pixels back, and check text
// loading and line breaking directly. The fixture hangs rectangles under one canvas; a test
// changes a label, image or group, renders, and then counts bright pixels or samples one.
// Interface rectangles count y from the bottom while image rows count from the top, so the pixel
// counter has to flip between them. The text renderer tests use no fixture but still need the
// shared window first.
class InterfaceDrawTest : public RenderTest {
protected:
    engine::GameObject* Canvas() {
        // Made on first use and then shared, so all rectangles of a test lie on the same canvas.
        if (!_canvas) {
            _canvas = World().CreateObject("Canvas");
            _canvas->AddComponent<engine::Canvas>();
        }
        return _canvas;
    }
    // A centred rectangle of `size` reference units (the screen is 1080 × 1920 of them).
    engine::GameObject* Rect(const std::string& name, const engine::Vec2& size,
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* go = World().CreateObject(name, &(parent ? parent : Canvas())->GetTransform());
        go->AddComponent<engine::RectTransform>()->sizeDelta = size;
        return go;
    }
    // Pixels inside the rectangle brighter than `threshold` (luma).
    static int BrightPixels(const engine::frontend::Image& image, const engine::UiRect& rect,
                            float threshold = 0.5f) {
        int count = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.Max().y); ++y)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.Max().x); ++x) {
                // In an image 960 rows high, y = 0 is row 959.
                const int top = image.height - 1 - y;
                // A rectangle may reach past the image; those pixels are left out, not read.
                if (x < 0 || x >= image.width || top < 0 || top >= image.height) continue;
                const std::uint8_t* p = image.At(x, top);
                // The weights add up to 1, so white gives 1.0. Pure green gives 0.59 and counts at
                // the default threshold, pure blue gives 0.11 and does not. The comparison adds 0
                // or 1.
                count += (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f > threshold;
            }
        return count;
    }
    engine::GameObject* _canvas = nullptr;
};

TEST_F(InterfaceDrawTest, ALabelDrawsItsTextInTheCjkFont) {
    ASSERT_TRUE(_window->Text().Ready()) << "no CJK font: the label test needs fonts-wqy-microhei";
    engine::GameObject* title = Rect("Title", {700, 200});
    auto* label = title->AddComponent<engine::Label>();
    label->fontSize = 90;
    Tw().Frames(1);
    // Read once and used for all three texts, so the counts cover the same area.
    const engine::UiRect rect = title->GetComponent<engine::RectTransform>()->ScreenRect();

    label->text = "";
    // The empty label is the baseline: with 0 here, the bright pixels counted later come from the
    // text.
    const int empty = BrightPixels(Render(), rect);
    label->text = "关卡 12";
    // No frame runs between the change and this render, so a new text must show in the very next
    // drawing.
    const int drawn = BrightPixels(Render(), rect);
    label->text = "重新开始";
    const int chinese = BrightPixels(Render(), rect);
    EXPECT_EQ(empty, 0);
    EXPECT_GT(drawn, 300) << "white text on the black frame";
    EXPECT_GT(chinese, 300);
    // The text sits inside its rectangle, centred: nothing bright in the screen's corners.
    EXPECT_EQ(BrightPixels(Render(), {{0, 0}, {60, 60}}), 0);
}

TEST_F(InterfaceDrawTest, ImagesShowTheirColourAndHiddenGroupsShowNothing) {
    engine::GameObject* panel = Rect("Panel", {1080, 1920});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // The image sits on a child of the group's object, so hiding must reach down the hierarchy to
    // pass.
    auto* image = Rect("Swatch", {400, 400}, panel)->AddComponent<engine::Image>();
    image->color = {0.1f, 0.9f, 0.2f, 1.0f};
    Tw().Frames(1);
    // Panel and swatch are both centred, so the middle of the window lies inside the swatch.
    const Color shown = PixelAt(Render(), _window->Width() / 2, _window->Height() / 2);
    group->Hide();
    Tw().Frames(1);
    const Color hidden = PixelAt(Render(), _window->Width() / 2, _window->Height() / 2);
    EXPECT_GT(shown.g, 0.8f) << Describe(shown);
    EXPECT_LT(shown.r, 0.2f) << Describe(shown);
    EXPECT_LT(hidden.g, 0.05f) << Describe(hidden);
}

TEST(TextRendererTest, AMissingFontIsReportedOnceAndDrawsNothing) {
    std::string reason;
    if (!SharedWindow(reason)) GTEST_SKIP() << reason;
    engine::LogCapture log;
    engine::frontend::TextRenderer text;
    EXPECT_FALSE(text.Load("/nonexistent/font.ttf"));
    // The same failing load again, to show that the message is not repeated.
    EXPECT_FALSE(text.Load("/nonexistent/font.ttf"));
    EXPECT_EQ(log.Count("texts are not drawn"), 1);
    // Laying out text without a font must give an empty result, not an error.
    EXPECT_TRUE(text.Layout("关卡 1", 40.0f).quads.empty());
}

TEST(TextRendererTest, LongTextsWrapAtTheWidthAndCjkBreaksAnywhere) {
    std::string reason;
    if (!SharedWindow(reason)) GTEST_SKIP() << reason;
    engine::frontend::TextRenderer text;
    ASSERT_TRUE(text.Load());
    // With no width given the text stays on one line, which supplies the measure for the wrapped
    // case.
    const auto one = text.Layout("tap to continue the level", 30.0f);
    ASSERT_EQ(one.lineWidths.size(), 1u);
    // Just over half the full width cannot hold the text on one line, so at least two are needed;
    // breaks at words may cost more.
    const auto words = text.Layout("tap to continue the level", 30.0f, one.size.x * 0.55f);
    EXPECT_GE(words.lineWidths.size(), 2u);
    // One unit of slack allows for rounding in the measured widths.
    for (float w : words.lineWidths) EXPECT_LE(w, one.size.x * 0.55f + 1.0f);
    // Twelve characters without a space, each about 30 wide, make roughly 360; at a width of 100
    // that needs breaks between characters.
    const auto cjk = text.Layout("已收藏已收藏已收藏已收藏", 30.0f, 100.0f);
    EXPECT_GE(cjk.lineWidths.size(), 3u);
    for (float w : cjk.lineWidths) EXPECT_LE(w, 101.0f);
    EXPECT_EQ(text.Layout("a\nb\nc", 30.0f).lineWidths.size(), 3u);
}

}  // namespace
}  // namespace render_test
