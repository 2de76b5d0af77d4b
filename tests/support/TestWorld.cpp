/*
 * Sets up a world whose content database and in-memory settings are made current before the world
 * is created, and takes it down in the opposite order. Time moves only when a test asks for
 * frames.
 */
#include "tests/support/TestWorld.h"

#include <filesystem>

namespace testing_support {

TestWorld::TestWorld(const std::string& contentRoot) {
    // Without a root, the path is a placeholder and LoadAll is skipped.
    _content = std::make_unique<engine::ContentDatabase>(contentRoot.empty()
                                                             ? std::filesystem::path("/nonexistent-content")
                                                             : std::filesystem::path(contentRoot));
    if (!contentRoot.empty()) _content->LoadAll();
    engine::ContentDatabase::SetCurrent(_content.get());
    _settings = std::make_unique<engine::StoredSettings>(":memory:");
    engine::StoredSettings::SetCurrent(_settings.get());
    _world = std::make_unique<engine::World>();
    _world->SetContainer(&_container);
}

TestWorld::~TestWorld() {
    _world->Clear();
    _world.reset();
    // Cleared only if still ours, so another object's current store is left alone.
    if (engine::StoredSettings::CurrentOrNull() == _settings.get())
        engine::StoredSettings::SetCurrent(nullptr);
    if (engine::ContentDatabase::CurrentOrNull() == _content.get())
        engine::ContentDatabase::SetCurrent(nullptr);
}

void TestWorld::AddTemplate(const std::string& path, const std::string& json) {
    // The last two arguments make malformed JSON throw and let it contain comments.
    _content->AddTemplate(path, nlohmann::json::parse(json, nullptr, true, true));
}

engine::GameObject* TestWorld::Spawn(const std::string& path, engine::Transform* parent) {
    return engine::Instantiate(path, parent);
}

void TestWorld::Frames(int count, float step) {
    for (int i = 0; i < count; ++i) _world->Frame(step);
}

void TestWorld::Seconds(float seconds, float step) {
    // The microsecond of slack keeps rounding in the summed steps from adding a frame.
    const double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
    while (engine::Time::TimeSinceStart() < end) _world->Frame(step);
}

}  // namespace testing_support
