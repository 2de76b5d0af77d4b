#pragma once
// A power-box skin model: the look a target box wears. It takes the colour's materials for its skin
// into its material slots and shows the target's state by blinking (a shader effect driven by
// "_Animate" and "_AnimSpeed" around the glow centre "_Pos").
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/ColorTargetType.h"

namespace engine {
class Transform;
}

namespace game {

class SkinPowerBoxView : public engine::Component {
public:
    ColorTargetType type = ColorTargetType::None;
    int skinId = 0;
    engine::Ref<engine::Transform> glowPosition;
    std::vector<ElectroMaterialSlots> defaultMaterialSlots;

    // Without authored slots the model colours slot 0 of its own renderer with the colour's first
    // material.
    void InitializeSkin();
    void ApplyColorMaterial(const ElectroColorConfig* electroColor, int skinId,
                            const engine::Vec3& glowPoint);
    void ToggleBlinking(bool shouldBlink, float blinkSpeed);

    bool IsInitialized() const { return _isInitialized; }
    // The glow centre in world space (the model's own position without a marker).
    engine::Vec3 GlowWorldPosition() const;

private:
    bool _isInitialized = false;
    static const bool _registered;
};

}  // namespace game
