/*
 * Turns an authored material asset into one runtime Material and registers the asset's fields for
 * loading. The registrations run during static initialisation; Shared later copies the loaded
 * fields through the material's setters and keeps the result.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

// The fields are read only on the first call, so they must be loaded by then; later edits to them
// do not reach the material. Callers share the same object, and a change made through it shows for
// all of them.
const std::shared_ptr<Material>& MaterialAsset::Shared() {
    if (_material) return _material;
    _material = std::make_shared<Material>(shader);
    _material->SetName(Id());
    for (auto& [name, v] : floats) _material->SetFloat(name, v);
    for (auto& [name, v] : vectors) _material->SetVector(name, v);
    for (auto& [name, v] : colors) _material->SetColor(name, v);
    for (auto& [name, t] : textures) {
        _material->SetTexture(name, t.texture);
        _material->SetTextureScale(name, t.scale);
        _material->SetTextureOffset(name, t.offset);
    }
    for (auto& k : keywords) _material->EnableKeyword(k);
    return _material;
}

// Registered as a record because the asset's textures map holds values of this type.
static const auto textureRegistration = RegisterRecord<TextureProperty>("TextureProperty")
                                            .Field("texture", &TextureProperty::texture)
                                            .Field("scale", &TextureProperty::scale)
                                            .Field("offset", &TextureProperty::offset);

static const auto registration = RegisterAsset<MaterialAsset>("MaterialAsset")
                                     .Field("shader", &MaterialAsset::shader)
                                     .Field("floats", &MaterialAsset::floats)
                                     .Field("vectors", &MaterialAsset::vectors)
                                     .Field("colors", &MaterialAsset::colors)
                                     .Field("textures", &MaterialAsset::textures)
                                     .Field("keywords", &MaterialAsset::keywords);

}  // namespace engine
