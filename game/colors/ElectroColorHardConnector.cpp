/*
 * Gathers the connectors below its object at creation and joins them into one fully linked group
 * at start.
 */
#include "game/colors/ElectroColorHardConnector.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorConnector.h"

namespace game {

void ElectroColorHardConnector::OnCreate() {
    _connectorsToHardConnect.clear();
    for (ElectroColorConnector* connector : GetGameObject().GetComponentsInChildren<ElectroColorConnector>())
        _connectorsToHardConnect.emplace_back(connector);
}

void ElectroColorHardConnector::OnStart() {
    ConnectCableTips();
}

// Visits each ordered pair, so both directions are linked: three live connectors give six calls,
// and i != j keeps a connector from linking to itself. Connectors destroyed since creation are
// skipped, and a repeated call adds no second link.
void ElectroColorHardConnector::ConnectCableTips() {
    const std::size_t count = _connectorsToHardConnect.size();
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (i != j && _connectorsToHardConnect[i] && _connectorsToHardConnect[j])
                _connectorsToHardConnect[i]->HardAttachConnector(_connectorsToHardConnect[j].Get());
}

const bool ElectroColorHardConnector::_registered = [] {
    engine::RegisterComponent<ElectroColorHardConnector>("ElectroColorHardConnector");
    return true;
}();

}  // namespace game
