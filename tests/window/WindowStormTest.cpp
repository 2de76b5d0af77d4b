// In a program of its own: the windows opened here would take the GL context from a shared one.
// The window lives through whatever the desktop does to it: resizes to any size, minimising, unmapping,
// moving off screen, fullscreen, all in quick succession while the game plays and draws. Errors the X
// server raises about a window in flux are logged, never the end of the game.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/frontend/GameWindow.h"
#include "engine/frontend/XErrors.h"
#include "engine/loop/Engine.h"

// Last: the X headers define names such as None.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if __has_include(<X11/Xlib.h>) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#define STORM_HAVE_X11 1
#endif

namespace {

using engine::frontend::GameWindow;

bool OpenGameWindow(GameWindow& window, std::string& reason) {
    engine::frontend::FrontendOptions options;
    options.audio = false;
    if (!window.Open(options, reason)) return false;
    if (window.GetWindow().VideoDriver() != "x11") {
        reason = "the window is not on X11 (" + window.GetWindow().VideoDriver() + ")";
        return false;
    }
    return true;
}

#ifdef STORM_HAVE_X11
// Xlib's own handler would print the error and exit the process here.
TEST(WindowStorm, AnXErrorAboutAWindowThatIsGoneIsLoggedOnceAndPlayGoesOn) {
    GameWindow window;
    std::string reason;
    if (!OpenGameWindow(window, reason)) GTEST_SKIP() << reason;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window.GetWindow().Handle(), &info));
    Display* display = info.info.x11.display;

    engine::LogCapture capture;
    const int before = engine::frontend::XErrorsSeen();
    for (int i = 0; i < 3; ++i) {
        int x = 0, y = 0;
        ::Window child = 0;
        // No window has this id: the server answers BadWindow, as it does for a window just destroyed.
        XTranslateCoordinates(display, static_cast<::Window>(0x3ffffff0), DefaultRootWindow(display), 0, 0,
                              &x, &y, &child);
        XSync(display, False);
    }
    EXPECT_EQ(engine::frontend::XErrorsSeen(), before + 3);
    EXPECT_EQ(capture.Count("BadWindow"), 1) << testing::PrintToString(capture.Lines());
    EXPECT_TRUE(capture.Contains("X_TranslateCoords")) << testing::PrintToString(capture.Lines());
    EXPECT_TRUE(window.IsOpen());
}
#endif

// A seeded storm of everything a desktop does to a window, with the game running and drawing between.
TEST(WindowStorm, TheGameSurvivesResizesMinimisesUnmapsAndMovesInAnyOrder) {
    engine::EngineOptions engineOptions;
    engineOptions.inMemorySettings = true;
    engine::Engine engine(engineOptions);
    GameWindow window;
    std::string reason;
    if (!OpenGameWindow(window, reason)) GTEST_SKIP() << reason;
    engine.LoadSceneNow(engine.Content().StartScene());
    SDL_Window* handle = window.GetWindow().Handle();

    std::mt19937 random(19);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int actions = 0;
    for (int step = 0; step < 120; ++step) {
        switch (pick(0, 9)) {
            case 0:
                SDL_SetWindowSize(handle, pick(1, 900), pick(1, 900));
                break;
            case 1:
                SDL_SetWindowSize(handle, 1, 1);
                break;
            case 2:
                SDL_MinimizeWindow(handle);
                break;
            case 3:
                SDL_RestoreWindow(handle);
                break;
            case 4:
                SDL_HideWindow(handle);
                break;
            case 5:
                SDL_ShowWindow(handle);
                break;
            case 6:
                SDL_SetWindowPosition(handle, pick(-3000, 3000), pick(-3000, 3000));
                break;
            case 7:
                SDL_MaximizeWindow(handle);
                break;
            case 8:
                window.GetWindow().ToggleFullscreen();
                break;
            default:
                break;  // a quiet frame
        }
        ++actions;
        // Sometimes several changes land before the game looks at its events again.
        if (pick(0, 2) == 0) continue;
        ASSERT_TRUE(window.PumpEvents(engine.GetWorld())) << "the window went away at step " << step;
        engine.RunFrame(engine.HeadlessFrameStep());
        window.Render(engine.GetWorld());
        window.Present();
    }
    // Back to a normal window: it still draws at its new size.
    if (window.GetWindow().Fullscreen()) window.GetWindow().ToggleFullscreen();
    SDL_RestoreWindow(handle);
    SDL_ShowWindow(handle);
    SDL_SetWindowSize(handle, 360, 640);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(window.PumpEvents(engine.GetWorld()));
        engine.RunFrame(engine.HeadlessFrameStep());
        window.Render(engine.GetWorld());
        window.Present();
    }
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(actions, 120);
    int width = 0, height = 0;
    window.GetWindow().DrawableSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_EQ(window.Width(), width);
    EXPECT_EQ(window.Height(), height);
}

}  // namespace
