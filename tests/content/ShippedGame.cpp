/*
 * Runs the real engine headless for the content tests and drives it with scripted input. The
 * constructor sets up process-wide state first (log sink, screen size, publisher bridge, crash
 * reporter) and builds the engine last; the destructor undoes this around the engine's end.
 * StartFromLoader or LoadMain has to come before a tap, because they create the pointer that taps
 * go through. Taps, key presses and waits then advance the game with kStep as the frame length,
 * and the draw list can be read between them.
 */
#include "tests/content/ShippedGame.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Window.h"

namespace content_test {

ShippedGame::ShippedGame(const std::map<std::string, int>& storedInts,
                         const std::filesystem::path& dataDirectory) {
    engine::Log::SetConsoleEnabled(false);
    // Added before the engine is built, so problems logged while content loads are collected too.
    // The lambda holds this, which is why the destructor has to remove the sink.
    _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
        if (engine::IsProblem(level)) _complaints.emplace_back(text);
    });
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    engine::Application::ResetQuit();
    game::PublisherBridge::SetCurrent(&_bridge);
    game::CrashReporter::SetCurrent(&_crash);
    engine::EngineOptions options;  // the shipped content folder, checked at load
    options.inMemorySettings = dataDirectory.empty();
    options.dataDirectory = dataDirectory;
    _engine = std::make_unique<engine::Engine>(options);
    for (const auto& [key, value] : storedInts) _engine->Settings().SetInt(key, value);
}

ShippedGame::~ShippedGame() {
    // The pointer was made from the engine's world, so it goes first. The engine is destroyed
    // while the bridge and crash reporter are still installed, and the sink stays until after
    // that, so problems logged during shutdown are still caught.
    _finger.reset();
    _engine.reset();
    game::PublisherBridge::SetCurrent(nullptr);
    game::CrashReporter::SetCurrent(nullptr);
    engine::Application::ResetQuit();
    engine::Log::RemoveSink(_sink);
    engine::Log::SetConsoleEnabled(true);
}

void ShippedGame::StartFromLoader(int maxFrames) {
    const std::string start = _engine->Content().StartScene();
    _engine->LoadSceneNow(start);
    // Stops as soon as the active scene is no longer the start scene. Reaching maxFrames raises no
    // error: the pointer is then made for whatever scene is active.
    for (int i = 0; i < maxFrames && _engine->ActiveScene() == start; ++i) Frames(1);
    _finger = std::make_unique<engine::ScriptedPointer>(World());
}

void ShippedGame::LoadMain() {
    _engine->LoadSceneNow("Main");
    _finger = std::make_unique<engine::ScriptedPointer>(World());
}

engine::GameObject& ShippedGame::ObjectAt(const std::string& path) const {
    engine::GameObject* object = _engine->GetWorld().Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

game::Window& ShippedGame::WindowNamed(const std::string& name) const {
    auto* window = ObjectAt("Canvas/" + name).GetComponent<game::Window>();
    if (!window) throw std::runtime_error("Canvas/" + name + " is no window");
    return *window;
}

engine::Button& ShippedGame::ButtonAt(const std::string& path) const {
    auto* button = ObjectAt("Canvas/" + path).GetComponent<engine::Button>();
    if (!button) throw std::runtime_error("Canvas/" + path + " is no button");
    return *button;
}

void ShippedGame::Tap(const std::string& buttonPath) {
    const auto* rect = ButtonAt(buttonPath).GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) throw std::runtime_error(buttonPath + " has no RectTransform");
    _finger->Tap(rect->ScreenRect().Center());
    _finger->RunToEnd(World(), kStep);
}

void ShippedGame::TapAt(const engine::Vec2& screenPoint) {
    _finger->Tap(screenPoint);
    _finger->RunToEnd(World(), kStep);
}

void ShippedGame::KeyTap(engine::KeyCode key) {
    _finger->KeyTap(key);
    _finger->RunToEnd(World(), kStep);
}

void ShippedGame::Frames(int count) {
    for (int i = 0; i < count; ++i) _engine->RunFrame(kStep);
}

void ShippedGame::Seconds(float seconds) {
    // The small margin absorbs rounding. For 0.5 s, 30 steps of 1/60 s may add up to slightly less
    // than 0.5, and without the margin a 31st frame would run.
    const double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
    while (engine::Time::TimeSinceStart() < end) _engine->RunFrame(kStep);
}

std::vector<engine::UiDrawItem> ShippedGame::DrawList() {
    return World().EnsureSystem<engine::UiSystem>().CollectDrawList();
}

std::vector<std::string> ShippedGame::VisibleTexts() {
    std::vector<std::string> texts;
    for (const engine::UiDrawItem& item : DrawList())
        if (item.label && item.color.a > 0.99f && !item.label->text.empty())
            texts.push_back(item.label->text);
    return texts;
}

namespace {
float Luminance(const engine::Color& c) {
    // Undoes the sRGB curve before the channels are weighted: a stored 0.5 becomes about 0.21 of
    // linear light.
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
}  // namespace

float ContrastRatio(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // Taking the larger luminance on top makes the argument order irrelevant. White and black give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace content_test
