#pragma once
// Small props share their glow material with big ones; this gives a prop's own copy the glow radius
// that fits its size ("_Rad") when it is first activated.
#include "engine/scene/Component.h"

namespace engine {
class Renderer;
}

namespace game {

class MaterialOverideSmallObjects : public engine::Component {
public:
    engine::Ref<engine::Renderer> meshRenderer;
    int materialIndex = 0;
    float radiusSize = 0.55f;

    void OnStart() override;

private:
    static const bool _registered;
};

}  // namespace game
