/*
 * Carries a connector's colour to a tube renderer. OnCreate caches the renderer and subscribes to
 * ColorChanged, and each event sets the shared material of the configured kind in slot 0.
 */
#include "game/colors/ElectroColorSkinnedMeshRendererView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorConnector.h"

namespace game {

void ElectroColorSkinnedMeshRendererView::OnCreate() {
    _renderer = GetGameObject().GetComponent<engine::TubeRenderer>();
    if (!attachedConnector) return;
    // Only logged: the subscription below still happens, and the handler returns early while there
    // is no renderer.
    if (!_renderer)
        engine::Log::Error("ElectroColorSkinnedMeshRendererView on " + GetGameObject().Path() +
                           " has no tube renderer on its object; the colour is not shown");
    attachedConnector->ColorChanged.Add(this, &ElectroColorSkinnedMeshRendererView::OnColorChanged);
}

void ElectroColorSkinnedMeshRendererView::OnColorChanged(ElectroColorConfig* color) {
    // A null colour, like a colour without a material of this kind, leaves the current material in
    // place.
    if (!_renderer || !color) return;
    if (engine::MaterialAsset* material = color->GetMaterialForType(type))
        _renderer->SetSharedMaterial(material->Shared(), 0);
}

// The lambda runs once, when this static member is initialised, and that is what registers the
// component.
const bool ElectroColorSkinnedMeshRendererView::_registered = [] {
    engine::RegisterComponent<ElectroColorSkinnedMeshRendererView>("ElectroColorSkinnedMeshRendererView")
        .Field("attachedConnector", &ElectroColorSkinnedMeshRendererView::attachedConnector)
        .Field("colorType", &ElectroColorSkinnedMeshRendererView::type);  // "type" names the component
    return true;
}();

}  // namespace game
