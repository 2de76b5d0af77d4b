#pragma once
// A sign standing in a neon-set display is lit from one side: the shader dims what faces away from
// `point`'s facing, seen from this object. With `debug` on it repeats every frame.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class NeonSetNeonDirectionFadeControl : public engine::Component {
public:
    engine::Ref<engine::Transform> point;
    engine::Ref<engine::Renderer> neonRenderer;
    float offset = 0.2f;
    bool debug = false;

    void OnStart() override;
    void OnUpdate() override;

    void UpdateMaterials();

private:
    std::vector<std::shared_ptr<engine::Material>> _materials;

    static const bool _registered;
};

}  // namespace game
