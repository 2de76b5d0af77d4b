/*
 * Puts a connector's colour on a mesh by swapping a material. OnCreate finds the renderer and
 * subscribes to the connector's ColorChanged; each event then looks up the colour's material for
 * the configured kind and sets it in slot 0.
 */
#include "game/colors/ElectroColorMeshRendererView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorConnector.h"

namespace game {

void ElectroColorMeshRendererView::OnCreate() {
    _renderer = GetGameObject().GetComponent<engine::MeshRenderer>();
    // Checked before the renderer, so a view without a connector logs nothing.
    if (!attachedConnector) return;
    if (!_renderer)
        engine::Log::Error("ElectroColorMeshRendererView on " + GetGameObject().Path() +
                           " has no mesh renderer on its object; the colour is not shown");
    attachedConnector->ColorChanged.Add(this, &ElectroColorMeshRendererView::OnColorChanged);
}

void ElectroColorMeshRendererView::OnColorChanged(ElectroColorConfig* color) {
    if (!_renderer || !color) return;
    engine::MaterialAsset* material = color->GetMaterialForType(type);
    // A colour with no material of this kind leaves the previous one showing.
    if (!material) return;
    const auto& shared = material->Shared();
    // Each event clones anew, so changes made to the previous copy are not carried over.
    _renderer->SetSharedMaterial(useInstancedMaterials ? shared->Clone() : shared, 0);
}

static const auto registration =
    engine::RegisterComponent<ElectroColorMeshRendererView>("ElectroColorMeshRendererView")
        .Field("attachedConnector", &ElectroColorMeshRendererView::attachedConnector)
        .Field("colorType", &ElectroColorMeshRendererView::type)
        .Field("useInstancedMaterials", &ElectroColorMeshRendererView::useInstancedMaterials);

}  // namespace game
