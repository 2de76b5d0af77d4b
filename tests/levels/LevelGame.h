#pragma once
// The game as the player meets it, headless: content written as files (palette, stage lists, funnel,
// camera poses, segment templates and the "Main" scene with its controllers, windows and buttons),
// loaded by the real Engine, played through taps on the real buttons. Boards are solved by linking the
// source's and the target's colour connectors in code, as a plug in a socket does; scenario tests that
// play by dragging cables add their templates through Options::extraTemplates and drive the same
// ScriptedPointer.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedPointer.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "game/core/IResetable.h"
#include "game/platform/CrashReporter.h"
#include "game/platform/LocalPublisherBridge.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {
class CameraController;
class ElectroColorConnector;
class SegmentView;
class SegmentsController;
class StagesController;
class Window;
}  // namespace game

namespace levels_test {

// Put on a board's target in the test templates: a reset unplugs it (as a socket's reset does) and is
// counted.
class UnplugOnReset : public engine::Component, public game::IResetable {
public:
    void ResetObject() override;
    int resets = 0;
};

// Remembers what the game asked of the crash reporter.
class RecordingCrashReporter final : public game::CrashReporter {
public:
    void SetDebugMode(bool enabled) override { debugMode = enabled; }
    void Initialize(const std::string& applicationId) override { this->applicationId = applicationId; }
    void EnableExceptionHandler() override { handlerEnabled = true; }
    bool debugMode = false;
    bool handlerEnabled = false;
    std::string applicationId;
};

// A content folder of its own under the temporary directory, removed afterwards.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    const std::filesystem::path& Root() const { return _root; }
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path _root;
};

class LevelGame {
public:
    struct Options {
        // Segment template paths per stage of the control funnel.
        std::vector<std::vector<std::string>> stages = {
            {"segments/Puzzle", "segments/Puzzle"},
            {"segments/Puzzle"},
            {"segments/Puzzle", "segments/Puzzle", "segments/Puzzle"}};
        // Stored settings in place before the scene loads ("Stage", debug keys...).
        std::map<std::string, int> storedInts;
        // More templates, by path: JSON text.
        std::map<std::string, std::string> extraTemplates;
    };

    LevelGame();
    explicit LevelGame(Options options);
    ~LevelGame();

    // Loads "Main" (the first frame then runs its first-activation handlers).
    void Start();

    engine::Engine& Engine() { return *_engine; }
    engine::World& World() { return _engine->GetWorld(); }
    game::LocalPublisherBridge& Bridge() { return _bridge; }
    RecordingCrashReporter& Crash() { return _crash; }

    game::StagesController& Stages() const;
    game::SegmentsController& Segments() const;
    game::CameraController& Camera() const;
    game::Window& WindowNamed(const std::string& name) const;  // "MainMenu", "Gameplay", ...
    engine::Button& ButtonAt(const std::string& path) const;   // path in the scene: "Canvas/MainMenu/Start"
    engine::GameObject& ObjectAt(const std::string& path) const;

    // Links the board's source and target connectors both ways (the player's cable).
    static void Solve(game::SegmentView& segment);
    static game::ElectroColorConnector* ConnectorOf(game::SegmentView& segment, const std::string& child);

    // A tap (press, then release the next frame) at the button's centre, played to its end.
    void Tap(const engine::Button& button);
    void Tap(const std::string& buttonPath) { Tap(ButtonAt(buttonPath)); }
    void KeyTap(engine::KeyCode key);
    void Frames(int count);
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Seconds(float seconds);
    // Frames until the condition holds (false when it did not within `maxSeconds`).
    template <class F>
    bool RunUntil(F condition, float maxSeconds = 30.0f) {
        for (float t = 0.0f; t < maxSeconds; t += kStep) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    static constexpr float kStep = 1.0f / 60.0f;

private:
    void WriteContent(const Options& options);

    ContentFolder _folder;
    Options _options;
    game::LocalPublisherBridge _bridge{":memory:"};
    RecordingCrashReporter _crash;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::ScriptedPointer> _finger;
};

}  // namespace levels_test
