#pragma once
// A sign drawn by one renderer with one material slot per part (slot i draws part i).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/neon/INeonSignRenderer.h"

namespace game {

class NeonSignSpatial : public engine::Component, public INeonSignRenderer {
public:
    void Initialize(const std::vector<ElectroColorConfig*>& electroColors) override;
    void SetLightAmount(int materialIndex, float litAmount) override;
    void StartAnimation() override {}
    void SetAsLit() override;
    void SetAsUnlit() override;
    void ShowNeon() override;
    void HideNeon() override;

    engine::Renderer* GetNeonRenderer() const { return _neonRenderer.Get(); }

private:
    engine::Ref<engine::Renderer> _neonRenderer;

    static const bool _registered;
};

}  // namespace game
