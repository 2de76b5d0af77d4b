#pragma once
// The size of the screen in pixels. Headless runs use the size the game is designed at (a portrait
// 1080×1920 phone); the window front end sets the real drawable size every frame.
namespace engine {

class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Aspect() { return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f; }
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;

private:
    static inline int _width = kDesignWidth;
    static inline int _height = kDesignHeight;
};

}  // namespace engine
