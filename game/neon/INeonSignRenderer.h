#pragma once
// How a sign's look is driven. A sign is made of parts, one per colour; every call below is made by the
// sign (NeonView) on the renderer it finds among its children.
#include <vector>

namespace engine {
class Renderer;
}

namespace game {

class ElectroColorConfig;

class INeonSignRenderer {
public:
    virtual ~INeonSignRenderer() = default;
    // One colour per part: build the part materials from them, every part dark.
    virtual void Initialize(const std::vector<ElectroColorConfig*>& overrideColors) = 0;
    // Brightness of one part, 0..1.
    virtual void SetLightAmount(int materialIndex, float litAmount) = 0;
    // The sign is fully lit: start its idle animation.
    virtual void StartAnimation() = 0;
    // A lit sign neither casts nor receives shadows.
    virtual void SetAsLit() = 0;
    virtual void SetAsUnlit() = 0;
    virtual void ShowNeon() = 0;
    virtual void HideNeon() = 0;
};

}  // namespace game
