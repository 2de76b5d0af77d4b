// Real window events become the game's input: the left mouse button and fingers are the pointer (in
// screen pixels, origin bottom-left), Escape and the phone's back key are the back key, digits are digits.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "engine/frontend/InputBridge.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

// Hand-made SDL events are fed through the bridge into a real input system, and the tests read
// back what the game would see. The helpers build single mouse and key events; the fixture
// supplies a test world and a window with twice as many pixels as points. Events only queue up a
// change: a frame has to run before the pointer or key state is checked, and one-frame states such
// as a press are gone a frame later.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class InputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is global, so it is kept here and put back afterwards; otherwise later
        // tests in this process would run at this size.
        _width = engine::Screen::Width();
        _height = engine::Screen::Height();
        // A high-DPI window: 540 × 960 points, 1080 × 1920 pixels.
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override { engine::Screen::SetSize(_width, _height); }
    engine::InputSystem& Input() { return _tw.World().EnsureSystem<engine::InputSystem>(); }
    // The last argument is the window size in points, the unit of the mouse events.
    void Feed(const SDL_Event& e) { engine::frontend::FeedInput(Input(), e, {540.0f, 960.0f}); }
    testing_support::TestWorld _tw;
    int _width = 0, _height = 0;
};

TEST_F(InputBridgeTest, LeftButtonIsThePointerInScreenPixels) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    _tw.Frames(1);
    EXPECT_TRUE(Input().PointerDown());
    // 100 points × 1080 / 540 = 200 pixels.
    EXPECT_FLOAT_EQ(Input().PointerPosition().x, 200.0f);
    // 200 points from the top are 400 pixels, and counting from the bottom gives 1520.
    EXPECT_FLOAT_EQ(Input().PointerPosition().y, 1920.0f - 400.0f);
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
    // Sent in the same frame as the left release: if it counted as a press, the pointer would
    // still be held at the last check.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    _tw.Frames(1);
    EXPECT_TRUE(Input().PointerUp());
    _tw.Frames(1);
    EXPECT_FALSE(Input().PointerHeld()) << "the right button is not the pointer";
}

TEST_F(InputBridgeTest, FingersArePointersAndTheirMouseEchoesAreIgnored) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, with y counted from the top.
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.75f;
    Feed(down);
    // SDL marks mouse events made from touches with this id. Followed by mistake, it would move
    // the pointer to (600, 1320).
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    _tw.Frames(1);
    EXPECT_TRUE(Input().PointerDown());
    EXPECT_FLOAT_EQ(Input().PointerPosition().x, 270.0f);
    // 0.75 × 1920 = 1440 from the top, so 480 from the bottom.
    EXPECT_FLOAT_EQ(Input().PointerPosition().y, 480.0f);
    EXPECT_EQ(Input().TouchCount(), 1);
    // The copy keeps the finger id, so the lift belongs to the same touch.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Feed(up);
    _tw.Frames(1);
    EXPECT_TRUE(Input().PointerUp());
}

TEST_F(InputBridgeTest, KeysBackKeyAndDigits) {
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Feed(Key(SDL_KEYDOWN, SDLK_3));
    _tw.Frames(1);
    EXPECT_TRUE(Input().KeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(Input().KeyDown(engine::KeyCode::Alpha3));
    Feed(Key(SDL_KEYDOWN, SDLK_3, 1));  // auto-repeat is not a new press
    _tw.Frames(1);
    EXPECT_FALSE(Input().KeyDown(engine::KeyCode::Alpha3));
    // No key-up was fed, so the key stays held although the repeat is no press.
    EXPECT_TRUE(Input().KeyHeld(engine::KeyCode::Alpha3));
    EXPECT_EQ(engine::frontend::KeyFromSdl(SDLK_AC_BACK), engine::KeyCode::Escape);
    // Keypad digits share the key codes of the top row.
    EXPECT_EQ(engine::frontend::KeyFromSdl(SDLK_KP_7), engine::KeyCode::Alpha7);
    EXPECT_EQ(engine::frontend::KeyFromSdl(SDLK_q), engine::KeyCode::Q);
    EXPECT_EQ(engine::frontend::KeyFromSdl(SDLK_F5), engine::KeyCode::F5);
    EXPECT_EQ(engine::frontend::KeyFromSdl(SDLK_CAPSLOCK), engine::KeyCode::None);
}

}  // namespace
