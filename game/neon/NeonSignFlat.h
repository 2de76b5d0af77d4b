#pragma once
// A sign drawn as flat tubes, one renderer per part (renderer i draws part i). Each part gets its own
// copy of its colour's flat-neon material; once the sign is fully lit, the idle animation
// (NeonSignFlatAnimationController on the same object) owns the materials.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/neon/INeonSignRenderer.h"

namespace game {

class CameraConfig;
class NeonSignFlatAnimationController;

class NeonSignFlat : public engine::Component, public INeonSignRenderer {
public:
    void Initialize(const std::vector<ElectroColorConfig*>& electroColors) override;
    void SetLightAmount(int materialIndex, float litAmount) override;
    void StartAnimation() override;
    void SetAsLit() override;
    void SetAsUnlit() override;
    void ShowNeon() override;
    void HideNeon() override;

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _neonRenderers; }
    NeonSignFlatAnimationController* AnimationController() const { return _animationController.Get(); }
    bool IsOverridenWithAnimator() const { return _overridenWithAnimator; }

private:
    void SetShadows(bool on);

    CameraConfig* _config = nullptr;
    std::vector<engine::Ref<engine::Renderer>> _neonRenderers;  // renderer i draws part i
    engine::Ref<NeonSignFlatAnimationController> _animationController;
    bool _overridenWithAnimator = false;

    static const bool _registered;
};

}  // namespace game
