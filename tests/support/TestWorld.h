#pragma once
// A World with its own content database and container, for tests that build objects in code or from
// templates written inline.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/container/Container.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/StoredSettings.h"

namespace testing_support {

class TestWorld {
public:
    // `contentRoot` may name a folder with project.json/config/templates/scenes; by default an empty one.
    explicit TestWorld(const std::string& contentRoot = "");
    ~TestWorld();

    engine::World& World() { return *_world; }
    engine::ContentDatabase& Content() { return *_content; }
    engine::Container& Container() { return _container; }
    engine::StoredSettings& Settings() { return *_settings; }

    // Adds a template from JSON text and instantiates it.
    void AddTemplate(const std::string& path, const std::string& json);
    engine::GameObject* Spawn(const std::string& path, engine::Transform* parent = nullptr);

    // Runs frames of `step` seconds (default 1/60).
    void Frames(int count, float step = 1.0f / 60.0f);
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds, float step = 1.0f / 60.0f);

private:
    std::unique_ptr<engine::ContentDatabase> _content;
    std::unique_ptr<engine::StoredSettings> _settings;
    engine::Container _container;
    std::unique_ptr<engine::World> _world;
};

}  // namespace testing_support
