/*
 * Reduces the colour reports of the connector found beneath this object to a powered flag and
 * passes them on through PoweredChanged.
 */
#include "game/obstacles/PoweredObstacleConnector.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

void PoweredObstacleConnector::OnCreate() {
    _baseConnector = GetGameObject().GetComponentInChildren<ElectroColorConnector>(true);
    if (ElectroColorConnector* connector = _baseConnector.Get())
        connector->ColorChanged.Add(this, &PoweredObstacleConnector::OnColorChanged);
    else
        engine::Log::Error("PoweredObstacleConnector " + GetGameObject().Path() +
                           " has no ElectroColorConnector beneath it");
}

void PoweredObstacleConnector::OnColorChanged(ElectroColorConfig* color) {
    // A null colour is dropped whole: the flag keeps its last value and no listener hears of it.
    if (!color) return;
    _powered = color->Id() != ElectroColorsConfig::kEmptyColorId;
    // The flag is stored first, so a listener that asks IsPowered during the event gets the new
    // answer.
    PoweredChanged.Raise(_powered, color);
}

const bool PoweredObstacleConnector::_registered = [] {
    engine::RegisterComponent<PoweredObstacleConnector>("PoweredObstacleConnector");
    return true;
}();

}  // namespace game
