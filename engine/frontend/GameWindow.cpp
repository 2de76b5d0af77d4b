/*
 * Joins the window, scene renderer, interface, text and audio into one object that a program
 * drives frame by frame. Open builds the parts in order of need, because the renderers want a
 * current GL context and the painter is given the scene's shaders and white texture; Close takes
 * them down again. PumpEvents and Render both refresh the cached drawable size and pass it to
 * Screen before using it, so input and drawing agree on the layout. Present counts the frames
 * shown, and that count decides when a device opened in the background may be installed.
 */
#include "engine/frontend/GameWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frontend/InputBridge.h"
#include "engine/frontend/gl/PassTimes.h"
#include "engine/frontend/gl/SceneRenderer.h"
#include "engine/frontend/gl/WorldTextDrawer.h"
#include "engine/frontend/ui/FontFinder.h"
#include "engine/frontend/ui/TextRenderer.h"
#include "engine/frontend/ui/UiDrawer.h"
#include "engine/frontend/ui/UiPainter.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#ifdef PLUGLINE_HAVE_MIXER
#include "engine/frontend/audio/MixerAudioDevice.h"
#endif

namespace engine::frontend {

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    Close();
}

// Starts from a closed state, so it can be called again to reopen. Only the window, the scene and
// the painter can make it fail; trouble with the font, the icon or the sound is logged and the
// game runs without them.
bool GameWindow::Open(const FrontendOptions& options, std::string& error) {
    Close();
    if (!_window.Open(options.window, error)) return false;
    _presented = 0;
    _scene = std::make_unique<SceneRenderer>(options.contentRoot);
    _sprites = {};  // a new texture cache has none of the pictures yet
    _scene->SetReportUnread(options.reportUnreadProperties);
    if (!_scene->Init(error)) {
        Close();
        return false;
    }
    _painter = std::make_unique<UiPainter>();
    if (!_painter->Init(_scene->Shaders(), _scene->Textures().White(), error)) {
        Close();
        return false;
    }
    // Without a font the game runs and draws no text (said once).
    const std::filesystem::path font = FindCjkFont(options.contentRoot);
    if (font.empty()) {
        ReportMissingCjkFont(options.contentRoot);
    } else {
        Log::Info("fonts: " + font.string());
        if (WorldTextDrawer* worldTexts = _scene->WorldTexts()) worldTexts->SetFontFile(font);
    }
    std::string iconError;
    if (!_window.SetIcon((options.contentRoot / "sprites" / "icon.png").string(), iconError))
        Log::Warning("window icon: " + iconError);
    _text = std::make_unique<TextRenderer>();
    _text->Load(font);
    if (options.audio) {
#ifdef PLUGLINE_HAVE_MIXER
        if (options.audioInBackground) {
            // The thread only opens the device; what it has to say is logged here, on install.
            _audioOpening = std::async(std::launch::async, [root = options.contentRoot] {
                auto opening =
                    std::make_shared<MixerAudioDevice::Opening>(MixerAudioDevice::OpenQuietly(root));
                // The thread's result is a function rather than the device: whoever calls it
                // writes the log line on their own thread and receives the device.
                return std::function<std::shared_ptr<AudioDevice>()>([opening] {
                    if (!opening->message.empty()) Log::Write(opening->level, opening->message);
                    return std::shared_ptr<AudioDevice>(opening->device);
                });
            });
        } else {
            _audio = MixerAudioDevice::Open(options.contentRoot);
            if (_audio) AudioDevice::Install(_audio);
        }
#else
        Log::Info("audio: built without SDL_mixer; playing silently");
#endif
    }
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open " + url + ": " + SDL_GetError());
    });
    // Screen has its real size from here on, so code that runs before the first PumpEvents can
    // already lay itself out.
    _window.DrawableSize(_width, _height);
    Screen::SetWindowSize(_width, _height);
    Screen::SetSafeAreaInsets(_window.SafeAreaInsets());
    return true;
}

// Without `wait` this only polls, so a frame is never held up. Taking the result leaves the future
// invalid, which makes later calls return at once and the install happen once per Open.
void GameWindow::InstallAudioWhenReady(World& world, bool wait) {
    if (!_audioOpening.valid()) return;
    if (!wait && _audioOpening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // The first pair of parentheses takes the function out of the future, the second runs it. A
    // null result means that no device could be opened, and the game stays silent.
    _audio = _audioOpening.get()();
    if (!_audio) return;
    AudioDevice::Install(_audio);
    if (auto* system = world.GetSystem<AudioSystem>()) system->DeviceChanged();
}

void GameWindow::Close() {
    // A device that was opened but never installed is dropped with the discarded result.
    if (_audioOpening.valid()) _audioOpening.get();  // the thread must be done before SDL goes
    if (_audio) {
        AudioDevice::Install(nullptr);
        _audio.reset();
    }
    // The opener is global, so a GameWindow that never opened leaves it alone; this also runs from
    // the destructor and at the start of Open.
    if (_window.IsOpen()) Application::SetUrlOpener(nullptr);
    // The painter goes before the scene whose shaders and texture it was given, and all three go
    // before the window deletes the GL context.
    _text.reset();
    _painter.reset();
    _scene.reset();
    _window.Close();
}

bool GameWindow::PumpEvents(World& world) {
    if (!_window.IsOpen()) return false;
    if (_presented > 0) InstallAudioWhenReady(world, false);
    _window.DrawableSize(_width, _height);
    Screen::SetWindowSize(_width, _height);
    Screen::SetSafeAreaInsets(_window.SafeAreaInsets());
    // Mouse positions come in window units, not pixels: a 540 x 960 window on a double-density
    // display may draw 1080 x 1920 pixels while the mouse still runs to 540. FeedInput therefore
    // gets this size, not the drawable one.
    int ww = 0, wh = 0;
    _window.WindowSize(ww, wh);
    InputSystem& input = world.EnsureSystem<InputSystem>();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // The rest of the queue is still read after a quit, and the window stays up until
            // Close.
            Application::Quit();
            open = false;
            continue;
        }
        // Repeats from a held F11 fail this test and go on to FeedInput, which ignores the key;
        // otherwise holding it would flip the mode over and over.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            _window.ToggleFullscreen();
            continue;
        }
        FeedInput(input, event, Vec2(static_cast<float>(ww), static_cast<float>(wh)));
    }
    return open;
}

void GameWindow::Render(World& world) {
    if (!_window.IsOpen()) return;
    // Measured again because an F11 handled in PumpEvents can change the size after it was read
    // there.
    _window.DrawableSize(_width, _height);
    Screen::SetWindowSize(_width, _height);
    Screen::SetSafeAreaInsets(_window.SafeAreaInsets());
    // Pictures the interface asked for are made before the frame that may show them.
    PassTimes::Mark("game");
    _sprites.BakeNew(*_scene);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scene fills the window (its centre column is exactly what a window of the column's size
    // shows); a window wider than the game gets dark bars beside the column, the interface inside it.
    _scene->Render(world, _width, _height);
    // The scissor keeps each clear inside its bar; without it glClear would wipe the scene. With a
    // drawable 1600 wide, an offset of 530 and a column of 540, the left bar spans 0 to 530 and
    // the right one starts at 1070 and is 530 wide. Taking the right width by subtraction covers
    // an odd leftover pixel too.
    if (Screen::OffsetX() > 0) {
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glScissor(0, 0, Screen::OffsetX(), _height);
        glClear(GL_COLOR_BUFFER_BIT);
        const int right = Screen::OffsetX() + Screen::Width();
        glScissor(right, 0, _width - right, _height);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    DrawInterface(world, *_painter, *_text, _scene->Textures(), Screen::Width(), _height, Screen::OffsetX());
    PassTimes::Mark("interface");
}

// Uses the size cached by the last PumpEvents or Render. GL leaves the back buffer's contents
// undefined after a swap.
Image GameWindow::Capture() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return ReadPixels(_width, _height);
}

bool GameWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    return WritePng(Capture(), file, error);
}

void GameWindow::Present() {
    _window.Swap();
    PassTimes::Mark("present");
    ++_presented;
}

}  // namespace engine::frontend
