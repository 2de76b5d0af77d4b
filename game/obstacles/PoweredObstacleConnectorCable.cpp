/*
 * Repaints one renderer whenever the power input beside it reports a colour. OnCreate finds both
 * the input and the renderer and subscribes; after that all the work happens in OnPoweredChanged,
 * so the authored material stays until the first report arrives.
 */
#include "game/obstacles/PoweredObstacleConnectorCable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/obstacles/PoweredObstacleConnector.h"

namespace game {

void PoweredObstacleConnectorCable::OnCreate() {
    // The feed cable sits beside the input it shows, under the same parent.
    const engine::Transform* parent = GetTransform().Parent();
    // An object at the root of the scene has no parent, so the search then starts from the object
    // itself.
    const engine::GameObject& searchRoot = parent ? parent->GetGameObject() : GetGameObject();
    _assosiatedConnector = searchRoot.GetComponentInChildren<PoweredObstacleConnector>(true);
    _renderer = GetGameObject().GetComponentInChildren<engine::Renderer>(true);
    if (!_renderer)
        engine::Log::Error("PoweredObstacleConnectorCable " + GetGameObject().Path() +
                           " has no renderer beneath it");
    if (PoweredObstacleConnector* connector = _assosiatedConnector.Get())
        connector->PoweredChanged.Add(this, &PoweredObstacleConnectorCable::OnPoweredChanged);
    else
        engine::Log::Error("PoweredObstacleConnectorCable " + GetGameObject().Path() +
                           " finds no PoweredObstacleConnector beside it");
}

void PoweredObstacleConnectorCable::OnPoweredChanged(bool, ElectroColorConfig* color) {
    // The powered flag is ignored because the colour alone picks the material, the empty colour
    // like the others.
    if (!_renderer || !color) return;
    // A colour without a cable material leaves the previous paint in place. Only material slot 0
    // is replaced.
    if (engine::MaterialAsset* material = color->GetMaterialForType(ElectroColorType::Cable))
        _renderer->SetSharedMaterial(material->Shared(), 0);
}

const bool PoweredObstacleConnectorCable::_registered = [] {
    engine::RegisterComponent<PoweredObstacleConnectorCable>("PoweredObstacleConnectorCable");
    return true;
}();

}  // namespace game
