#include "engine/render/Renderer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void Renderer::OnCreate() {
    if (!_materials.empty()) return;  // set in code before creation
    for (MaterialAsset* asset : materials)
        _materials.push_back(asset ? asset->Shared() : std::make_shared<Material>());
    _owned.assign(_materials.size(), false);
}

const std::shared_ptr<Material>& Renderer::SharedMaterial(int index) const {
    static const std::shared_ptr<Material> none;
    return index >= 0 && index < static_cast<int>(_materials.size()) ? _materials[index] : none;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, int index) {
    if (index < 0) return;
    if (index >= static_cast<int>(_materials.size())) {
        _materials.resize(index + 1);
        _owned.resize(index + 1, false);
    }
    _materials[index] = std::move(material);
    _owned[index] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    _materials = std::move(list);
    _owned.assign(_materials.size(), false);
}

Material* Renderer::GetMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(_materials.size())) return nullptr;
    if (!_owned[index]) {
        _materials[index] = _materials[index] ? _materials[index]->Clone() : std::make_shared<Material>();
        _owned[index] = true;
    }
    return _materials[index].get();
}

static const auto rendererRegistration =
    RegisterComponent<Renderer>("Renderer").Field("materials", &Renderer::materials);

static const bool shapeNames = [] {
    RegisterEnum<MeshShape>("MeshShape", {{"None", MeshShape::None},
                                          {"Box", MeshShape::Box},
                                          {"RoundedBox", MeshShape::RoundedBox},
                                          {"Sphere", MeshShape::Sphere},
                                          {"Cylinder", MeshShape::Cylinder},
                                          {"Capsule", MeshShape::Capsule},
                                          {"Plane", MeshShape::Plane},
                                          {"Quad", MeshShape::Quad}});
    return true;
}();

static const auto meshRegistration = RegisterComponent<MeshRenderer>("MeshRenderer")
                                         .Extends<Renderer>()
                                         .Field("shape", &MeshRenderer::shape)
                                         .Field("size", &MeshRenderer::size)
                                         .Field("roundness", &MeshRenderer::roundness)
                                         .Field("offset", &MeshRenderer::offset)
                                         .Field("castShadows", &MeshRenderer::castShadows);

}  // namespace engine
