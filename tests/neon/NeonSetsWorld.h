#pragma once
// A small world for the neon collection: three signs (listed C, A, B: not in name order) on one tiny flat
// template, two sets
// ("Pair" = A, B and "Solo" = C) with their widgets and display scenes, the collection window, the
// display window, the ready badge, an unlock animator, and the real gold controller. Nothing is
// created until Start(), so a test can put stored settings in place first, as a returning player has.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/config/NeonSetsConfig.h"
#include "game/economy/GoldController.h"
#include "game/neon/sets/NeonSetWidget.h"
#include "game/neon/sets/NeonSetsController.h"
#include "game/neon/sets/NeonSetsDisplayWindow.h"
#include "game/neon/sets/NeonSetsWindow.h"
#include "tests/support/TestWorld.h"

namespace neon_test {

class NeonSetsWorld {
public:
    NeonSetsWorld();
    ~NeonSetsWorld();

    testing_support::TestWorld& Tw() { return *_tw; }
    engine::StoredSettings& Settings() { return _tw->Settings(); }
    // Builds the scene and runs its first frame.
    void Start();

    game::NeonSetsController& Controller() { return *_controller; }
    game::NeonSetsWindow& Collection() { return *_collection; }
    game::NeonSetsDisplayWindow& Display() { return *_display; }
    game::GoldController& Gold() { return *_gold; }
    engine::GameObject& Badge() { return *_badge; }
    engine::GameObject& UnlockAnimator() { return *_unlockAnimator; }
    game::NeonSetConfig* Set(const std::string& id) const;
    // The widget of set i of the list ("Pair" is 0, "Solo" is 1).
    game::NeonSetWidget& Widget(int i) const;
    engine::GameObject* WidgetPart(int i, const std::string& path) const;
    void Press(engine::GameObject* buttonObject);

    // The sign on stage, then the stage result, as NeonController and StagesController raise them.
    void PlayStage(const std::string& neonId, bool success);

    void Seconds(float seconds) { _tw->Seconds(seconds, 1.0f / 100.0f); }

private:
    std::filesystem::path _root;
    std::unique_ptr<testing_support::TestWorld> _tw;
    game::NeonSetsController* _controller = nullptr;
    game::NeonSetsWindow* _collection = nullptr;
    game::NeonSetsDisplayWindow* _display = nullptr;
    game::GoldController* _gold = nullptr;
    engine::GameObject* _badge = nullptr;
    engine::GameObject* _unlockAnimator = nullptr;
};

}  // namespace neon_test
