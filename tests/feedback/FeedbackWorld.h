#pragma once
// A small world for the feedback components, built in code: a silent audio device that remembers what
// it was asked to play, a haptics layer that remembers the patterns, the local publisher bridge (its
// full-screen adverts can be held open), and warnings collected from the log.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/feedback/ui/IconToggle.h"
#include "game/platform/Haptics.h"
#include "game/platform/LocalPublisherBridge.h"
#include "tests/support/TestWorld.h"

namespace feedback_test {

// A clip as content would give it, by id.
struct Clip : engine::AudioClip {
    explicit Clip(const std::string& id) {
        SetId(id);
        file = "audio/" + id + ".wav";
    }
};

class FeedbackWorld {
public:
    FeedbackWorld() {
        engine::Log::SetConsoleEnabled(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (engine::IsProblem(level)) warnings.emplace_back(text);
        });
        engine::AudioDevice::Install(device);
        game::Haptics::SetCurrent(&haptics);
        game::PublisherBridge::SetCurrent(&bridge);
    }
    ~FeedbackWorld() {
        world.World().Clear();
        game::PublisherBridge::SetCurrent(nullptr);
        game::Haptics::SetCurrent(nullptr);
        engine::AudioDevice::Install(nullptr);
        engine::Log::RemoveSink(_sink);
        engine::Log::SetConsoleEnabled(true);
    }

    // A button with an icon child and the toggle component T on it, created as content would be.
    template <class T>
    T* MakeToggle(const std::string& name) {
        engine::World& w = world.World();
        w.BeginBatch();
        engine::GameObject* object = w.CreateObject(name);
        object->AddComponent<engine::Button>();
        engine::GameObject* icon = w.CreateObject("Icon", &object->GetTransform());
        auto* image = icon->AddComponent<engine::Image>();
        image->sprite = "unset";
        auto* toggle = object->AddComponent<T>();
        toggle->image = image;
        toggle->activeSprite = "on";
        toggle->inactiveSprite = "off";
        w.EndBatch();
        return toggle;
    }

    static const std::string& Icon(const game::IconToggle& toggle) { return toggle.image->sprite; }

    // The records the device holds for one clip, oldest first.
    std::vector<engine::NullAudioDevice::Record> PlaysOf(const std::string& clip) const {
        std::vector<engine::NullAudioDevice::Record> out;
        for (const auto& record : device->Plays())
            if (record.clip == clip) out.push_back(record);
        return out;
    }

    testing_support::TestWorld world;
    std::shared_ptr<engine::NullAudioDevice> device = std::make_shared<engine::NullAudioDevice>();
    game::LocalHaptics haptics;
    game::LocalPublisherBridge bridge{":memory:"};
    std::vector<std::string> warnings;

private:
    int _sink = -1;
};

}  // namespace feedback_test
