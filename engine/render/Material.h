#pragma once
// A material: a shader by name plus named float, vector, colour and texture properties and shader
// keywords. Renderers hold shared materials; asking a renderer for its own copy (Renderer::GetMaterial)
// detaches it, so painting one cable does not repaint every cable that shares the look.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

struct TextureProperty {
    std::string texture;  // a texture asset name, "" for none
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};
};

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : _shader(std::move(shader)) {}

    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetFloat(std::string_view name, float value) {
        _floats[std::string(name)] = value;
        ++_version;
    }
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetVector(std::string_view name, const Vec4& value) {
        _vectors[std::string(name)] = value;
        ++_version;
    }
    Vec4 GetVector(std::string_view name, const Vec4& fallback = Vec4(0.0f)) const;
    void SetColor(std::string_view name, const Color& value) {
        _colors[std::string(name)] = value;
        ++_version;
    }
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
    void SetTexture(std::string_view name, std::string texture);
    void SetTextureScale(std::string_view name, const Vec2& scale);
    void SetTextureOffset(std::string_view name, const Vec2& offset);
    const TextureProperty* GetTexture(std::string_view name) const;
    Vec2 GetTextureScale(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // The main colour, "_Color".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }

    void EnableKeyword(std::string_view keyword) {
        _keywords.insert(std::string(keyword));
        ++_version;
    }
    void DisableKeyword(std::string_view keyword) {
        _keywords.erase(std::string(keyword));
        ++_version;
    }
    bool IsKeywordEnabled(std::string_view keyword) const {
        return _keywords.count(std::string(keyword)) > 0;
    }
    const std::set<std::string, std::less<>>& Keywords() const { return _keywords; }

    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }
    const std::map<std::string, Vec4, std::less<>>& Vectors() const { return _vectors; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return _colors; }
    const std::map<std::string, TextureProperty, std::less<>>& Textures() const { return _textures; }

    // Bumped on every change; lets the GPU side upload only what changed.
    unsigned Version() const { return _version; }

    // A copy with the same shader, properties and keywords.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string _shader = "Standard";
    std::string _name;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Vec4, std::less<>> _vectors;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, TextureProperty, std::less<>> _textures;
    std::set<std::string, std::less<>> _keywords;
    unsigned _version = 0;
};

}  // namespace engine
