/*
 * Looks up and changes a material's named properties. Readers never add an entry: they return a
 * fallback, a null pointer or a neutral scale. The texture setters create the entry when needed
 * and bump the version even if the value is unchanged.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

Vec4 Material::GetVector(std::string_view name, const Vec4& fallback) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? fallback : it->second;
}

Color Material::GetColor(std::string_view name, const Color& fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}

void Material::SetTexture(std::string_view name, std::string texture) {
    // A new entry starts with scale 1 and offset 0, so texture, scale and offset can be set in any
    // order without losing each other.
    _textures[std::string(name)].texture = std::move(texture);
    ++_version;
}

void Material::SetTextureScale(std::string_view name, const Vec2& scale) {
    _textures[std::string(name)].scale = scale;
    ++_version;
}

void Material::SetTextureOffset(std::string_view name, const Vec2& offset) {
    _textures[std::string(name)].offset = offset;
    ++_version;
}

// The pointer stays valid when other textures are added, since map nodes do not move.
const TextureProperty* Material::GetTexture(std::string_view name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : &it->second;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureProperty* t = GetTexture(name);
    return t ? t->scale : Vec2(1.0f);
}

bool Material::HasProperty(std::string_view name) const {
    return _floats.count(name) || _vectors.count(name) || _colors.count(name) || _textures.count(name);
}

}  // namespace engine
