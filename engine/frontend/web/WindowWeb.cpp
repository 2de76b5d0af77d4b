// The game's window in the browser: the page's canvas with a WebGL2 (OpenGL ES 3.0) context, through
// SDL2. The canvas follows the size of its frame on the page (the element "#stage", which the page
// keeps inside the screen's safe area); drawing is at the device's pixel ratio.
#include <SDL2/SDL.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/frontend/Window.h"

namespace engine::frontend {

namespace {

// The size in CSS pixels of the canvas's frame on the page; false when there is no such element.
bool StageSize(int& width, int& height) {
    double w = 0.0, h = 0.0;
    if (emscripten_get_element_css_size("#stage", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
    return width > 0 && height > 0;
}

}  // namespace

Window::~Window() {
    Close();
}

bool Window::StartVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool Window::Open(const WindowOptions& options, std::string& error) {
    Close();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys go to the page's canvas only, so that the browser's own shortcuts keep working.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    _ownsVideo = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    int width = options.width, height = options.height;
    StageSize(width, height);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!_window) {
        error = std::string("cannot use the page's canvas: ") + SDL_GetError();
        Close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("this browser offers no WebGL2: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    return true;
}

bool Window::SetIcon(const std::string&, std::string&) {
    return true;  // the page's own icon stands for the game
}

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
    if (!_window) return;
    // The page was resized or turned: the canvas takes its frame's new size.
    int stageWidth = 0, stageHeight = 0, current = 0, currentHeight = 0;
    SDL_GetWindowSize(_window, &current, &currentHeight);
    if (StageSize(stageWidth, stageHeight) && (stageWidth != current || stageHeight != currentHeight))
        SDL_SetWindowSize(_window, stageWidth, stageHeight);
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

void Window::ToggleFullscreen() {
    if (!_window) return;
    _fullscreen = !_fullscreen;
    if (SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
        _fullscreen = !_fullscreen;
    }
}

void Window::Swap() {
    // The browser shows the frame when the frame's callback returns.
}

std::string Window::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool Window::Offscreen() const {
    return false;
}

bool Window::DisplayAvailable() {
    return true;
}

}  // namespace engine::frontend
