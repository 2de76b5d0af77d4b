#pragma once
// Lights the renderer uses: point lights with a range, and one directional key light.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType lightType = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
