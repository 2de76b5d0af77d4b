#pragma once
// Something drawn: a list of material slots. Shared materials come from content; GetMaterial(i)
// gives the renderer its own copy of slot i on first call (later calls return the same copy), which is
// what painting one object must use.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    // Authored slots, resolved into shared materials at creation.
    std::vector<MaterialAsset*> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    void OnCreate() override;

    int MaterialCount() const { return static_cast<int>(_materials.size()); }
    const std::shared_ptr<Material>& SharedMaterial(int index = 0) const;
    void SetSharedMaterial(std::shared_ptr<Material> material, int index = 0);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // This renderer's own copy of a slot (made on first call). Null if the slot does not exist.
    Material* GetMaterial(int index = 0);

private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _owned;
};

// Primitive meshes built in code.
enum class MeshShape { None, Box, RoundedBox, Sphere, Cylinder, Capsule, Plane, Quad };

// A renderer of a primitive mesh. `size` is the full extent (box), or diameter and height (sphere,
// cylinder, capsule); `roundness` rounds the edges of a RoundedBox.
class MeshRenderer : public Renderer {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1.0f};
    float roundness = 0.1f;
    Vec3 offset{0.0f};
};

}  // namespace engine
