#pragma once
// The size of the screen in pixels. Headless runs use the size the game is designed at (a portrait
// 1080×1920 phone); the window front end sets the real drawable size every frame.
//
// The game is portrait: a window wider than kMaxGameAspect (a landscape desktop window) is
// pillar-boxed. Width() and Height() are then the game's column, OffsetX() where it starts in the
// window, and WindowWidth() the whole drawable width.
#include <algorithm>
#include <cmath>

namespace engine {

class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Aspect() {
        return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f;
    }
    // The game fills the screen: no bars (tests, headless runs at a phone's size).
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
        _windowWidth = _width;
        _offsetX = 0;
    }
    // The window's drawable size; wider than the game allows, the game keeps a centred column.
    static void SetWindowSize(int width, int height) {
        SetSize(width, height);
        const int column = static_cast<int>(std::lround(static_cast<float>(_height) * kMaxGameAspect));
        if (_width > column) {
            _offsetX = (_width - column) / 2;
            _width = std::max(column, 1);
        }
    }
    static int WindowWidth() { return _windowWidth; }
    static int OffsetX() { return _offsetX; }

    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;
    // The widest the game gets: a 3:4 tablet.
    static constexpr float kMaxGameAspect = 3.0f / 4.0f;
    // The narrowest aspect the 3D view is framed for; narrower screens widen the field of view so
    // that what a 9:16 phone shows stays in view.
    static constexpr float kDesignAspect = 9.0f / 16.0f;

private:
    static inline int _width = kDesignWidth;
    static inline int _height = kDesignHeight;
    static inline int _windowWidth = kDesignWidth;
    static inline int _offsetX = 0;
};

}  // namespace engine
