#pragma once
// The attachment points of one cable (its plugs' own and any sockets it carries), switched together:
// while a plug of the cable is in the player's hand, nothing can be plugged into the cable.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class AttachementPoint;

class ElectroCableView : public engine::Component {
public:
    void OnCreate() override;

    void ToggleAttachementPoints(bool canAttach);
    const std::vector<engine::Ref<AttachementPoint>>& GetAttachablePoints() const {
        return _attachablePoints;
    }

private:
    std::vector<engine::Ref<AttachementPoint>> _attachablePoints;
    static const bool _registered;
};

}  // namespace game
