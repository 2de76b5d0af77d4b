/*
 * Translates SDL events into calls on the InputSystem and keeps no state of its own. FeedInput
 * chooses by event type, using KeyFromSdl for keys and two helpers for finger ids and positions.
 * Mouse and finger positions take separate routes, because SDL gives the mouse in window units but
 * fingers as fractions of the window.
 */
#include "engine/frontend/InputBridge.h"

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace engine::frontend {

// The range tests rely on the codes being consecutive on both sides: SDLK_c is two past SDLK_a, so
// it becomes the KeyCode two past A.
KeyCode KeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) return DigitKey(static_cast<int>(key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    // SDL numbers the keypad 1 to 9 and puts 0 after 9, so keypad 3 gives 2 + 1 = 3 here while
    // keypad 0 needs its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return DigitKey(static_cast<int>(key - SDLK_KP_1) + 1);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_KP_0:
            return KeyCode::Alpha0;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

namespace {
// SDL finger ids are 64-bit and may be anything; the input keeps small non-negative ids.
int FingerId(SDL_FingerID id) {
    // Keeping the low 30 bits always fits a non-negative int: an id of -1 becomes 1073741823. The
    // same finger gets the same id each time, so its down, move and up events match.
    return static_cast<int>(static_cast<std::uint64_t>(id) & 0x3fffffff);
}

// Turns fractions measured from the window's top left into pixels measured from the game column's
// bottom left. In a window 1600 wide and 960 high with an offset of 530, a touch at (0.5, 0.25)
// lands at x = 800 - 530 = 270 and y = 0.75 * 960 = 720. A touch on the left bar gets a negative
// x.
Vec2 TouchToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::WindowWidth()) - static_cast<float>(Screen::OffsetX()),
            (1.0f - y) * static_cast<float>(Screen::Height())};
}
}  // namespace

bool FeedInput(InputSystem& input, const SDL_Event& event, const Vec2& windowSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches are dropped, since the finger events
            // already carry them and a tap would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            input.FeedPointer(event.type == SDL_MOUSEBUTTONDOWN,
                              InputSystem::WindowToScreen(Vec2(static_cast<float>(event.button.x),
                                                               static_cast<float>(event.button.y)),
                                                          windowSize));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.FeedPointerMove(InputSystem::WindowToScreen(
                Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), windowSize));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            input.FeedTouch(FingerId(event.tfinger.fingerId), event.type == SDL_FINGERDOWN,
                            TouchToScreen(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            input.FeedTouchMove(FingerId(event.tfinger.fingerId),
                                TouchToScreen(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            // KeyFromSdl does map F11 as part of the F1 to F12 range, so it has to be turned away
            // here.
            if (key == KeyCode::None || key == KeyCode::F11) return false;
            // A repeat counts as input but is not fed, so a held key stays a single press.
            if (event.type == SDL_KEYDOWN && event.key.repeat) return true;
            input.FeedKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        // Typed text arrives apart from the key events, so one letter can produce both a FeedKey
        // and a FeedText.
        case SDL_TEXTINPUT:
            input.FeedText(event.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace engine::frontend
