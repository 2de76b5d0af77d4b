// The local advert screen over the shipped game in a 540×960 window: it covers the board, counts
// down, offers its close button after a few seconds, and closing it early means "not watched". With
// PLUGLINE_SCREENSHOT_DIR set, the frame with the close button offered is saved there as
// advert_screen_540x960.png.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"
#include "game/services/LocalAdvertScreen.h"
#include "tests/render/RenderTestSupport.h"

namespace render_test {
namespace {

class QuietCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

Color Pixel(const engine::frontend::Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

// Runs in a process of its own: the shipped scene leaves the shared window's renderer in a state that
// later tests of this binary do not expect.
void CheckAdvertScreen() {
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
    game::LocalAdvertScreen::SetEnabled(true);
    {
        engine::EngineOptions options;
        options.inMemorySettings = true;
        engine::Engine engine(options);
        engine.LoadSceneNow("Main");
        const float step = engine.HeadlessFrameStep();
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) engine.RunFrame(step);
        };
        frames(30);
        window->Render(engine.GetWorld());
        const engine::frontend::Image before = window->Capture();

        std::optional<bool> watched;
        bridge.OpenAd("pass_mfzs", [&](bool w) { watched = w; });
        frames(10);
        auto* screen = engine.GetWorld().Find("LocalAdvertScreen")->GetComponent<game::LocalAdvertScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsShown());
        EXPECT_FALSE(screen->IsCloseOffered()) << "the close button waits a few seconds";
        frames(static_cast<int>(4.5f / step));
        ASSERT_TRUE(screen->IsCloseOffered());
        ASSERT_FALSE(watched.has_value()) << "still playing";

        window->Render(engine.GetWorld());
        const engine::frontend::Image shown = window->Capture();
        if (const char* dir = std::getenv("PLUGLINE_SCREENSHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(
                window->SaveScreenshot(std::filesystem::path(dir) / "advert_screen_540x960.png", error))
                << error;
        }
        // The middle of the screen: the board before, the advert's dark panel after.
        const Color middleBefore = Pixel(before, before.width / 2, before.height * 3 / 4);
        const Color middleShown = Pixel(shown, shown.width / 2, shown.height * 3 / 4);
        EXPECT_NE(Describe(middleBefore), Describe(middleShown));
        EXPECT_LT(middleShown.r + middleShown.g + middleShown.b, 0.2f) << Describe(middleShown);
        // Touches anywhere but on the close button land on the panel, not on the game beneath.
        auto* ui = engine.GetWorld().GetSystem<engine::UiSystem>();
        ASSERT_NE(ui, nullptr);
        for (const engine::Vec2 point :
             {engine::Vec2(60, 900), engine::Vec2(270, 480), engine::Vec2(270, 40)}) {
            engine::Graphic* hit = ui->Raycast(point);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->GetGameObject().Path(), "LocalAdvertScreen/Panel") << point.x << "," << point.y;
        }

        engine.GetWorld()
            .Find("LocalAdvertScreen/Panel/CloseButton")
            ->GetComponent<engine::Button>()
            ->OnClick.Raise();
        frames(1);
        ASSERT_TRUE(watched.has_value());
        EXPECT_FALSE(*watched) << "closed before its end";
        EXPECT_FALSE(screen->IsShown());
    }
    game::LocalAdvertScreen::SetEnabled(false);
    game::PublisherBridge::SetCurrent(nullptr);
    game::CrashReporter::SetCurrent(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

TEST(AdvertScreen, CoversTheGameCountsDownAndAnEarlyCloseIsNotWatched) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CheckAdvertScreen();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace render_test
