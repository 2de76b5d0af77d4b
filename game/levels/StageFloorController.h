#pragma once
// Sets the floor gradient of this object's (shared) material from two marker points at creation:
// linear between their world positions, or radial (`radialGradient`) around the start point out to
// the end point in the object's own space. With `debugGrad` it follows the markers every frame.
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class StageFloorController : public engine::Component {
public:
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    bool radialGradient = false;
    bool debugGrad = false;

    void OnCreate() override;
    void OnUpdate() override;

    void Apply();

private:
    engine::Material* _material = nullptr;

    static const bool _registered;
};

}  // namespace game
