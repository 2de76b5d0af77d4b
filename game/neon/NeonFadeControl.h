#pragma once
// Tells a sign's shader which way its light runs (from startPoint to endPoint) and the scene's
// background colour for the unlit look. With `debug` on it repeats every frame, so moving the markers
// shows at once.
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class NeonFadeControl : public engine::Component {
public:
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    bool debug = false;

    void OnStart() override;
    void OnUpdate() override;

    void UpdateMaterials();

private:
    engine::Ref<engine::Renderer> _neonRenderer;
    engine::Color _backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::shared_ptr<engine::Material>> _materials;  // kept alive if the slots change

    static const bool _registered;
};

}  // namespace game
