#pragma once
// Links a group of connectors for good: at its first frame every connector among its children leads
// to every other one. No event is raised; the links count from the next recalculation on.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorConnector;

class ElectroColorHardConnector : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;

    void ConnectCableTips();

private:
    std::vector<engine::Ref<ElectroColorConnector>> _connectorsToHardConnect;
    static const bool _registered;
};

}  // namespace game
