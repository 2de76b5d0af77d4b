#pragma once
// The game as it ships: the real content folder loaded by the real Engine (stored settings in memory),
// the start scene or "Main" run headless at the design screen size, and played through taps on the
// real buttons and the back key. Warnings and errors logged while it runs are collected: shipped
// content that makes the game complain is a content fault.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"

namespace engine {
class Button;
}

namespace game {
class Window;
}

namespace content_test {

class QuietCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool) override {}
    void Initialize(const std::string&) override {}
    void EnableExceptionHandler() override {}
};

class ShippedGame {
public:
    // Stored settings in place before any scene loads ("Stage", debug keys...). With a data directory the
    // store is a real file there; without, it lives in memory.
    explicit ShippedGame(const std::map<std::string, int>& storedInts = {},
                         const std::filesystem::path& dataDirectory = {});
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // The project's start scene, then the frames until it has handed over (at most `maxFrames`).
    void StartFromLoader(int maxFrames = 10);
    // "Main" directly; nothing has run its first frame yet.
    void LoadMain();

    engine::Engine& Engine() { return *_engine; }
    engine::World& World() { return _engine->GetWorld(); }
    game::LocalPublisherBridge& Bridge() { return _bridge; }

    // The one component of the kind in the scene (inactive objects included); throws when there is
    // not exactly one.
    template <class T>
    T& Only() const {
        const std::vector<T*> all = _engine->GetWorld().template FindAll<T>(true);
        if (all.size() != 1)
            throw std::runtime_error("expected one " + std::string(typeid(T).name()) + ", found " +
                                     std::to_string(all.size()));
        return *all.front();
    }
    engine::GameObject& ObjectAt(const std::string& path) const;
    game::Window& WindowNamed(const std::string& name) const;  // "MainMenu" is "Canvas/MainMenu"
    engine::Button& ButtonAt(const std::string& path) const;   // inside the canvas: "MainMenu/StartButton"

    // A tap at the button's centre (press, release the next frame).
    void Tap(const std::string& buttonPath);
    void KeyTap(engine::KeyCode key);
    // A tap at a screen point (pixels, origin bottom-left).
    void TapAt(const engine::Vec2& screenPoint);
    void Frames(int count);
    void Seconds(float seconds);

    // What the interface draws this frame, and the texts among it drawn at (nearly) full opacity.
    std::vector<engine::UiDrawItem> DrawList();
    std::vector<std::string> VisibleTexts();

    // Every warning and error logged since the game was made.
    const std::vector<std::string>& Complaints() const { return _complaints; }

    static constexpr float kStep = 1.0f / 60.0f;

private:
    game::LocalPublisherBridge _bridge{":memory:"};
    QuietCrashReporter _crash;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::ScriptedPointer> _finger;
    std::vector<std::string> _complaints;
    int _sink = -1;
};

// Contrast of two colours as people read text on a background: 1 (same) to 21 (black on white).
float ContrastRatio(const engine::Color& a, const engine::Color& b);

}  // namespace content_test
