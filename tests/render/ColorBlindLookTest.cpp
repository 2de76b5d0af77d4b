// The colour-blind mode over the shipped game in a 540×960 window, on a mixing board (two sources
// feeding a target that wants their mixture): with the mode on every target box carries its glyph
// (white strokes on a dark tile) over the box's own colour, and turning the mode off while the board
// is on screen takes the glyphs away again. With PLUGLINE_SCREENSHOT_DIR set the frame with the mode
// on is saved there as colour-blind_540x960.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ColorBlindMode.h"
#include "game/colors/ColorGlyphView.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/levels/ui/StartGameButton.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

class QuietCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

// Dark-tile pixels (the box's own glow still tints them) and white-ink pixels in a square of `half` pixels
// around a screen point (from the top left).
struct Ink {
    int dark = 0;
    int white = 0;
    int total = 0;
};

Ink InkAround(const engine::frontend::Image& image, int cx, int cy, int half) {
    Ink ink;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* p = image.At(x, y);
            ++ink.total;
            if (std::max({p[0], p[1], p[2]}) < 110) ++ink.dark;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink.white;
        }
    return ink;
}

// Stage 6 opens with a board whose target wants the mix of its two sources.
constexpr int kMixingStage = 5;

void CheckColorBlindLook() {
    std::string reason;
    engine::frontend::GameWindow* window = SharedWindow(reason);
    if (!window) {
        std::fprintf(stderr, "skipped: %s\n", reason.c_str());
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    game::LocalPublisherBridge bridge(":memory:");
    QuietCrashReporter crash;
    game::PublisherBridge::SetCurrent(&bridge);
    game::CrashReporter::SetCurrent(&crash);
    {
        engine::EngineOptions options;
        options.inMemorySettings = true;
        engine::Engine engine(options);
        engine.Settings().SetInt("Stage", kMixingStage);
        engine.Settings().SetInt("ColorBlindMode", 1);
        engine.LoadSceneNow("Main");
        const float step = engine.HeadlessFrameStep();
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) engine.RunFrame(step);
        };
        frames(10);
        game::StartGameButton::RequestGameStart.Raise();
        frames(static_cast<int>(2.5f / step));  // the camera settles on the board

        // The glyphs of the target boxes of the board on screen, and where they land.
        struct Spot {
            std::string path;
            std::string color;
            int x = 0, y = 0, half = 0;
        };
        std::vector<Spot> spots;
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const int width = window->Width(), height = window->Height();
        for (game::ColorGlyphView* glyph : engine.GetWorld().FindAll<game::ColorGlyphView>()) {
            if (!glyph->target || !glyph->IsShowing()) continue;
            const engine::Vec3 centre = glyph->GetTransform().Position();
            const engine::Vec3 edge = centre + engine::Vec3{0.06f, 0.0f, 0.0f};
            const engine::Vec3 s = camera->WorldToScreenPoint(centre, width, height);
            const engine::Vec3 e = camera->WorldToScreenPoint(edge, width, height);
            if (s.z <= 0.0f || s.x < 0 || s.y < 0 || s.x >= width || s.y >= height) continue;
            Spot spot;
            spot.path = glyph->GetGameObject().Path();
            spot.color = glyph->ShownColor() ? glyph->ShownColor()->Id() : "none";
            spot.x = static_cast<int>(std::lround(s.x));
            spot.y = height - 1 - static_cast<int>(std::lround(s.y));
            spot.half = std::max(2, static_cast<int>(std::lround(std::abs(e.x - s.x))));
            spots.push_back(spot);
        }
        ASSERT_FALSE(spots.empty()) << "no target glyph is on screen on the mixing board";
        bool mixedTarget = false;
        for (const Spot& spot : spots)
            mixedTarget |= spot.color == "Yellow" || spot.color == "Cyan" || spot.color == "Magenta" ||
                           spot.color == "White";
        EXPECT_TRUE(mixedTarget) << "the board should hold a target that wants a mixed colour";

        window->Render(engine.GetWorld());
        const engine::frontend::Image on = window->Capture();
        if (const char* dir = std::getenv("PLUGLINE_SCREENSHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(
                window->SaveScreenshot(std::filesystem::path(dir) / "colour-blind_540x960.png", error))
                << error;
        }

        game::color_blind::Set(false);
        frames(1);
        window->Render(engine.GetWorld());
        const engine::frontend::Image off = window->Capture();

        for (const Spot& spot : spots) {
            const Ink withGlyph = InkAround(on, spot.x, spot.y, spot.half);
            const Ink without = InkAround(off, spot.x, spot.y, spot.half);
            const std::string where = spot.path + " (" + spot.color + ") at " + std::to_string(spot.x) + "," +
                                      std::to_string(spot.y) + " ±" + std::to_string(spot.half);
            // The tile is dark and the strokes white over a lit box; without the mode the box shows.
            EXPECT_GT(withGlyph.dark, withGlyph.total / 5) << where;
            EXPECT_GT(withGlyph.white, withGlyph.total / 20) << where;
            EXPECT_LT(without.dark, withGlyph.dark / 3) << where;
        }
        EXPECT_EQ(engine.Settings().GetInt("ColorBlindMode", -1), 0);
    }
    game::PublisherBridge::SetCurrent(nullptr);
    game::CrashReporter::SetCurrent(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

TEST(ColorBlindLook, TargetsCarryTheirGlyphsAndLoseThemWhenTheModeGoesOff) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CheckColorBlindLook();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace render_test
