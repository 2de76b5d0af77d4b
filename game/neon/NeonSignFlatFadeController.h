#pragma once
// Tells every tube of a flat sign which way its light runs: from `start` to `end`.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class NeonSignFlatFadeController : public engine::Component {
public:
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> end;
    float gizmoSize = 0.25f;  // editor drawing aid only
    bool drawGizmo = false;   // editor drawing aid only

    void OnStart() override;

private:
    std::vector<engine::Ref<engine::Renderer>> _neonRenderers;

    static const bool _registered;
};

}  // namespace game
