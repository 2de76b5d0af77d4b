#pragma once
// A material authored as a configuration asset:
//   { "type": "MaterialAsset", "id": "Cable_Red", "shader": "Cable",
//     "colors": { "_Color": "#FF3030" }, "floats": { "_Animate": 0 },
//     "textures": { "_MainTex": { "texture": "cable_stripes", "scale": [4, 1] } }, "keywords": [] }
// Renderers share the asset's one Material until someone asks for a copy of their own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialAsset : public Asset {
public:
    std::string shader = "Standard";
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vec4, std::less<>> vectors;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, TextureProperty, std::less<>> textures;
    std::vector<std::string> keywords;

    // The shared material built from the fields (built on first use).
    const std::shared_ptr<Material>& Shared();

private:
    std::shared_ptr<Material> _material;
};

}  // namespace engine
