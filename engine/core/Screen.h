#pragma once
// The size of the screen in pixels. Headless runs use the size the game is designed at (a portrait
// 1080×1920 phone); the window front end sets the real drawable size every frame.
//
// The game is portrait: a window wider than kMaxGameAspect (a landscape desktop window) is
// pillar-boxed. Width() and Height() are then the game's column, OffsetX() where it starts in the
// window, and WindowWidth() the whole drawable width.
//
// The safe area is what a device leaves clear of its cut-outs and rounded corners: the platform
// reports insets from the window's edges (a desktop window has none), and the interface keeps its
// texts and buttons inside them.
#include <algorithm>
#include <cmath>

namespace engine {

// Pixels from each edge of the window that a device covers (a notch, a home bar, round corners).
struct ScreenInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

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

    // Insets reported by the platform, in window pixels (negative values count as 0).
    static void SetSafeAreaInsets(const ScreenInsets& insets) {
        _insets = {std::max(insets.top, 0), std::max(insets.right, 0), std::max(insets.bottom, 0),
                   std::max(insets.left, 0)};
    }
    static const ScreenInsets& SafeAreaInsets() { return _insets; }
    // The safe area inside the game's column, in the column's pixels with the origin at the bottom left
    // (pillar-box bars already keep the column clear of what lies beside it). Never less than a pixel.
    static int SafeLeft() { return std::clamp(_insets.left - _offsetX, 0, _width - 1); }
    static int SafeRight() {
        return std::clamp(_windowWidth - _insets.right - _offsetX, SafeLeft() + 1, _width);
    }
    static int SafeBottom() { return std::clamp(_insets.bottom, 0, _height - 1); }
    static int SafeTop() { return std::clamp(_height - _insets.top, SafeBottom() + 1, _height); }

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
    static inline ScreenInsets _insets{};
};

}  // namespace engine
