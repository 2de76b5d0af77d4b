/*
 * Writes the configured radius into one of the renderer's materials when the component starts;
 * later changes to the field are not carried over.
 */
#include "game/cables/MaterialOverideSmallObjects.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace game {

void MaterialOverideSmallObjects::OnStart() {
    if (!meshRenderer) return;
    // An index for which the renderer returns no material is ignored, and nothing is written.
    if (engine::Material* material = meshRenderer->GetMaterial(materialIndex))
        material->SetFloat("_Rad", radiusSize);
}

const bool MaterialOverideSmallObjects::_registered = [] {
    engine::RegisterComponent<MaterialOverideSmallObjects>("MaterialOverideSmallObjects")
        .Field("meshRenderer", &MaterialOverideSmallObjects::meshRenderer)
        .Field("materialIndex", &MaterialOverideSmallObjects::materialIndex)
        .Field("radiusSize", &MaterialOverideSmallObjects::radiusSize);
    return true;
}();

}  // namespace game
