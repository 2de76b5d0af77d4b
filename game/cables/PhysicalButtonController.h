#pragma once
// Announces presses of the device keys the scene lists (above all the back key, which arrives as
// Escape): every frame, each listed key that went down raises ButtonPressed, in list order.
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "game/core/events/PhysicalButtonControllerEvents.h"

namespace game {

class PhysicalButtonController : public engine::Component, public PhysicalButtonControllerEvents {
public:
    std::vector<engine::KeyCode> handledKeys;

    void OnUpdate() override;
};

}  // namespace game
