#pragma once
// The engine as the game's executable uses it: content, stored settings, the World, the systems and
// the active scene, and the frame loop. Headless runs step time by a fixed amount per frame so that
// they repeat exactly.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/container/Container.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/BuildTree.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"

namespace engine {

struct EngineOptions {
    std::filesystem::path contentRoot = engine::build_tree::ContentDir();
    // Where the stored settings live; ":memory:" for a store that keeps nothing.
    std::filesystem::path dataDirectory;
    bool inMemorySettings = false;
    std::uint32_t randomSeed = 20261222u;
    // Check every scene and template at start (the game refuses to start on a content fault).
    bool checkContent = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    // With content read beforehand by LoadContent from options.contentRoot; it is checked here when
    // the options ask for it.
    Engine(EngineOptions options, std::unique_ptr<ContentDatabase> loaded);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Reads every file of the content under `root` and throws ContentError on the first fault. Of the
    // game's shared state it sets only the layer names, the pairs of layers that pass through each
    // other and the language tables, none of which a window uses while it opens: a windowed start
    // reads the content on a thread of its own meanwhile.
    static std::unique_ptr<ContentDatabase> LoadContent(const std::filesystem::path& root);

    static Engine& Current();
    static Engine* CurrentOrNull();

    World& GetWorld() { return *_world; }
    ContentDatabase& Content() { return *_content; }
    StoredSettings& Settings() { return *_settings; }
    Container& SceneContainer() { return *_container; }
    const std::string& ActiveScene() const { return _activeScene; }

    // Replaces everything in the World by the named scene, now.
    void LoadSceneNow(const std::string& name);
    // Loads the scene at the end of the current frame (single mode: everything else goes).
    void LoadScene(const std::string& name);

    // Runs one frame of the given length in seconds.
    void RunFrame(float seconds);
    // Runs frames of 1/target-frame-rate seconds; stops early when the game asks to quit.
    void RunFrames(int count);
    float HeadlessFrameStep() const;

private:
    EngineOptions _options;
    std::unique_ptr<ContentDatabase> _content;
    std::unique_ptr<StoredSettings> _settings;
    std::unique_ptr<Container> _container;
    std::unique_ptr<World> _world;
    std::string _activeScene;
    static constexpr float kSettingsRetrySeconds = 5.0f;
    float _settingsRetryCountdown = kSettingsRetrySeconds;
};

// Scene changes as the game asks for them.
class SceneManager {
public:
    static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
    static const std::string& ActiveScene() { return Engine::Current().ActiveScene(); }
};

}  // namespace engine
