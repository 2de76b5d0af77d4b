#pragma once
// Points the floor gradient of this object's (shared) material from `StartPoint` towards `EndPoint`,
// in world space, when first activated; with `DebugGrad` it follows the points every frame so the
// look can be tuned by moving them.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class WorldSpaceGradientShader : public engine::Component {
public:
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;
    bool DebugGrad = false;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void Apply();

private:
    engine::Material* _material = nullptr;

    static const bool _registered;
};

}  // namespace game
