#pragma once
// The desktop front end in one piece: the window and its GL context, the scene renderer, the
// interface on top, real mouse, touch and keys into the World's input, and the SDL_mixer audio device.
// Programs that show the game (the game itself, render tests, benchmarks) drive it once per frame:
//
//     frontend::GameWindow window;
//     if (!window.Open({}, error)) ...
//     while (window.PumpEvents(world)) {
//         engine.RunFrame(step);
//         window.Render(world);
//         window.Present();
//     }
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/core/BuildTree.h"
#include "engine/frontend/Screenshot.h"
#include "engine/frontend/Window.h"
#include "engine/frontend/gl/SpriteBaker.h"

namespace engine {
class World;
class AudioDevice;
}  // namespace engine

namespace engine::frontend {

class SceneRenderer;
class TextRenderer;
class UiPainter;

struct FrontendOptions {
    WindowOptions window;
    std::filesystem::path contentRoot = engine::build_tree::ContentDir();
    // Opens the audio device (the dummy driver when there is no sound card).
    bool audio = true;
    // Opens it on a thread of its own, so that the first frames do not wait for the probing (finding
    // out there is no sound card takes about a tenth of a second); it is installed by the first
    // PumpEvents after it is ready and a frame is on screen (so that the music's decoding does not
    // hold up the first frame either), and looping sounds started before then move over to it.
    bool audioInBackground = false;
    // Logs material values that no shader reads, once each.
    bool reportUnreadProperties = true;
};

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool Open(const FrontendOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return _window.IsOpen(); }

    // Reads the window's events: input goes to the World's InputSystem, F11 toggles fullscreen, closing
    // the window asks the game to quit. False once the window was closed.
    bool PumpEvents(World& world);
    // Draws the World and its interface into the back buffer at the drawable size.
    void Render(World& world);
    // The frame just rendered, read back (call before Present).
    Image Capture() const;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
    void Present();

    Window& GetWindow() { return _window; }
    SceneRenderer& Scene() { return *_scene; }
    TextRenderer& Text() { return *_text; }
    UiPainter& Painter() { return *_painter; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    Window _window;
    std::unique_ptr<SceneRenderer> _scene;
    SpriteBaker _sprites;
    std::unique_ptr<UiPainter> _painter;
    std::unique_ptr<TextRenderer> _text;
    void InstallAudioWhenReady(World& world, bool wait);

    std::shared_ptr<AudioDevice> _audio;
    std::future<std::function<std::shared_ptr<AudioDevice>()>> _audioOpening;
    int _width = 0, _height = 0;
    long _presented = 0;
};

}  // namespace engine::frontend
