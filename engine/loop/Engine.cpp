/*
 * Builds a running engine in dependency order: content, then settings, then a container and a
 * World that points at it. The content, the settings and the engine itself are also published
 * through static pointers. A scene change empties the World, binds a fresh container and only then
 * instantiates objects. A requested change waits for the World's after-frame step, so a scene is
 * not torn down while its own objects are updating.
 */
#include "engine/loop/Engine.h"

#include <stdexcept>

#include "engine/container/Installer.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}

std::unique_ptr<ContentDatabase> Engine::LoadContent(const std::filesystem::path& root) {
    auto content = std::make_unique<ContentDatabase>(root);
    content->LoadAll();
    return content;
}

Engine::Engine(EngineOptions options) : Engine(options, LoadContent(options.contentRoot)) {}

Engine::Engine(EngineOptions options, std::unique_ptr<ContentDatabase> loaded)
    : _options(std::move(options)), _content(std::move(loaded)) {
    Random::Seed(_options.randomSeed);
    Application::ResetQuit();
    ContentDatabase::SetCurrent(_content.get());
    if (_options.checkContent) _content->CheckAll();

    // Stays ":memory:" when the options ask for it or when no data directory is found; only the
    // second case calls NowhereToSave.
    std::filesystem::path file = ":memory:";
    if (!_options.inMemorySettings) {
        auto dir =
            _options.dataDirectory.empty() ? StoredSettings::DefaultDataDirectory() : _options.dataDirectory;
        // A folder that cannot be made is the store's to report: it keeps the run going in memory.
        if (!dir.empty())
            file = dir / "settings.db";
        else
            Log::Error(
                "Progress cannot be saved: there is no data directory (XDG_DATA_HOME and HOME are not set "
                "and the user has no home directory); settings are kept in memory for this run only");
    }
    _settings = std::make_unique<StoredSettings>(file);
    if (!_options.inMemorySettings && file == ":memory:") _settings->NowhereToSave();
    StoredSettings::SetCurrent(_settings.get());

    _container = std::make_unique<Container>();
    _world = std::make_unique<World>();
    _world->SetContainer(_container.get());
    gCurrent = this;
}

Engine::~Engine() {
    // The World goes first, while settings, content and Current() can still be reached by the
    // objects being destroyed. The statics are cleared only if they still point at this engine's
    // own, so a newer Engine keeps its registration.
    _world->Clear();
    _world.reset();
    if (StoredSettings::CurrentOrNull() == _settings.get()) StoredSettings::SetCurrent(nullptr);
    if (ContentDatabase::CurrentOrNull() == _content.get()) ContentDatabase::SetCurrent(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no Engine is running");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

void Engine::LoadSceneNow(const std::string& name) {
    // Looked up before the World is cleared, so a failed lookup leaves the running scene alone.
    const SceneSpec& scene = _content->Scene(name);
    _world->Clear();
    // The container of the old scene goes with it; installers bind the new one.
    auto container = std::make_unique<Container>();
    for (const auto& id : scene.installers)
        dynamic_cast<Installer&>(*_content->FindAsset(id)).InstallBindings(*container);
    // The World must point at the new container before the assignment below frees the old one.
    _world->SetContainer(container.get());
    _container = std::move(container);
    _activeScene = name;
    InstantiateScene(*_world, *_content, scene);
}

void Engine::LoadScene(const std::string& name) {
    // Unknown scenes are a content fault: say so now, not at the end of the frame.
    _content->Scene(name);
    _world->RequestAfterFrame([this, name] { LoadSceneNow(name); });
}

void Engine::RunFrame(float seconds) {
    _world->Frame(seconds);
    // Writes the store could not make (full disk, read-only file) are tried again now and then.
    if (!_settings->Saving()) {
        // The countdown runs only while saving fails: at 1/60 second a frame, a retry comes about
        // every 300 frames.
        _settingsRetryCountdown -= seconds;
        if (_settingsRetryCountdown <= 0) {
            _settingsRetryCountdown = kSettingsRetrySeconds;
            _settings->RetryWrites();
        }
    }
}

float Engine::HeadlessFrameStep() const {
    const int fps = Application::TargetFrameRate();
    return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
}

void Engine::RunFrames(int count) {
    // Quit is tested before each frame, so the frame that asks for it still finishes.
    for (int i = 0; i < count && !Application::QuitRequested(); ++i) RunFrame(HeadlessFrameStep());
}

}  // namespace engine
