#pragma once
// The game's window and its OpenGL 3.3 core context, through SDL2. High-DPI aware: the drawable size
// (pixels) may be larger than the window size (points); rendering uses the drawable size.
#include <string>

#include "engine/core/Screen.h"

struct SDL_Window;

namespace engine::frontend {

struct WindowOptions {
    std::string title = "Plugline";
    // Portrait, half the size the game is designed at.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks draw without showing a window
    // Frames wait for the display's refresh (the game turns it off for benchmarks with --no-vsync;
    // tests and benchmarks that open windows themselves keep it off).
    bool vsync = false;
    // What the display covers at the window's edges, in drawable pixels. A desktop window has no
    // cut-outs, so this is zero unless a run asks for bands to lay the interface out around (--safe-area).
    ScreenInsets safeArea;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Initialises SDL video, opens the window and makes its context current. On failure, false with
    // SDL's reason in `error`.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    SDL_Window* Handle() const { return _window; }

    // The picture the desktop shows for the window (an RGBA PNG). False with the reason in `error`.
    bool SetIcon(const std::string& pngFile, std::string& error);

    void DrawableSize(int& width, int& height) const;
    // The platform's safe-area insets for the window, in drawable pixels.
    ScreenInsets SafeAreaInsets() const { return _safeArea; }
    void WindowSize(int& width, int& height) const;
    void ToggleFullscreen();
    bool Fullscreen() const { return _fullscreen; }
    // Shows the frame. Where swapping does not wait (the offscreen driver) the frame is finished first,
    // so that frame times stay honest.
    void Swap();
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;
    bool Offscreen() const;

    // True when SDL can open a window at all (a display, or the offscreen driver).
    static bool DisplayAvailable();
    // The first step of Open: SDL's video and events. SDL may start helper processes here (connecting
    // to the session bus can fork to launch one), so a caller about to start threads of its own does
    // this first: a child forked while another thread is inside the allocator can hang before its exec.
    // Each successful call is one more hold on SDL's video, released at exit.
    static bool StartVideo(std::string& error);

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _fullscreen = false;
    bool _ownsVideo = false;
    ScreenInsets _safeArea;
};

}  // namespace engine::frontend
