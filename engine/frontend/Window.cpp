/*
 * Owns an SDL window, its OpenGL context and one hold on SDL's video subsystem. Open acquires
 * video, window and context in that order, and once video is held every failure goes through
 * Close, which releases whatever exists in the reverse order. The size, icon, fullscreen and swap
 * methods check for a window first, so they may be called before Open or after Close.
 */
#include "engine/frontend/Window.h"

#include <stb_image.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/frontend/XErrors.h"

namespace engine::frontend {

Window::~Window() {
    Close();
}

bool Window::StartVideo(std::string& error) {
    // The hints are set before video starts, so they already hold for the first window and its
    // events.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touches are read as touches; mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction as well: a mouse click must not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool Window::Open(const WindowOptions& options, std::string& error) {
    _safeArea = options.safeArea;
    Close();
    if (!StartVideo(error)) return false;
    // Set only once StartVideo has succeeded, so that Close gives back exactly the hold taken
    // here. SDL counts these holds, and one that a caller took earlier through StartVideo remains.
    _ownsVideo = true;
    // SDL applies these attributes when it creates the window and the context, so they must come
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!_window) {
        // SDL's reason is copied before Close, whose own SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return false;
    }
    KeepXErrorsNonFatal(_window);
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // epoxy reports ten times the major version plus the minor, so 3.3 is 33 and a driver at 21 is
    // described as 2.1. It asks the current context, hence the MakeCurrent above.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // The result is not checked: a driver that refuses the interval does not keep the window from
    // opening.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return true;
}

bool Window::SetIcon(const std::string& pngFile, std::string& error) {
    if (!_window) {
        error = "no window";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels converts any PNG to RGBA, which the row length of w * 4 below depends
    // on.
    unsigned char* pixels = stbi_load(pngFile.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot read " + pngFile + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    // The surface borrows the pixels instead of copying them, so they are freed only after the
    // surface is gone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(_window, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
    if (!surface) error = std::string("cannot make the icon: ") + SDL_GetError();
    return surface != nullptr;
}

// The context goes before its window and the window before SDL's video. Clearing each member makes
// a second call do nothing, which Open and the destructor rely on.
void Window::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    _fullscreen = false;
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _ownsVideo = false;
}

void Window::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

void Window::ToggleFullscreen() {
    if (!_window) return;
    // Flipped first so that the call below asks for the new mode, and flipped back on failure so
    // that Fullscreen() keeps telling the real state.
    _fullscreen = !_fullscreen;
    if (SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
        _fullscreen = !_fullscreen;
    }
}

void Window::Swap() {
    if (!_window) return;
    if (Offscreen()) glFinish();
    SDL_GL_SwapWindow(_window);
}

std::string Window::VideoDriver() const {
    // SDL returns null while video is not started; the empty string then makes Offscreen() false.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool Window::Offscreen() const {
    return VideoDriver() == "offscreen";
}

// Takes and returns its own hold, so video that was already running keeps running.
bool Window::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace engine::frontend
