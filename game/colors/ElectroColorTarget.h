#pragma once
// A box that expects one colour. It reports, once per change, whether its connector shows that colour,
// and shows a change as a short fast blink of its skin model that then settles.
#include "engine/content/FieldTraits.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/ColorTargetType.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class ElectroColorConfig;
class ElectroColorConnector;
class ElectroColorsConfig;
class SkinConfig;
class SkinPowerBoxView;
class SkinsConfig;

class ElectroColorTarget : public engine::Component {
public:
    static constexpr float kBlinkTime = 0.33f;
    static constexpr float kStateChangeBlinkSpeed = 30.0f;
    static constexpr float kSettledBlinkSpeed = 1.0f;

    // Raised once each time the achieved state flips.
    engine::Event<bool> TargetFinishedChanged;

    ElectroColorConfig* expectedColor = nullptr;
    ColorTargetType type = ColorTargetType::None;
    engine::Ref<engine::Transform> neonCableAttachementPoint;
    bool skipAttachingToNeon = false;
    bool skipSegmentFinishedAnimation = false;

    void OnCreate() override;
    void OnUpdate() override;

    // The connector shows the expected colour (the same asset).
    bool IsTargetAchieved() const;

    // A power-box skin is put on: the colour override is read, a copy of `model` replaces the current
    // skin model (under the same parent) and takes the expected colour for `skinId`. The skins feature
    // calls this with the model that fits this box's shape.
    void ApplyPowerBoxSkin(int skinId, const engine::TemplateRef& model);

    // The skins controller asks for a skin: power-box skins put on this shape's model for the skin
    // (the shape's default model when the skin has none for it); other kinds are not for boxes.
    void OnSkinApplyRequested(int skinId, SkinConfig* skinConfig);

    // A tool operation: shows the expected colour on the box renderer.
    void DebugRefreshColor();

    ElectroColorConnector* GetBaseConnector() const { return _baseConnector.Get(); }
    SkinPowerBoxView* GetBoxSkinObject() const { return _boxSkinObject.Get(); }
    // The achieved state last reported.
    bool IsBlinking() const { return _isBlinking; }

private:
    void OnColorChanged(ElectroColorConfig* color);

    ElectroColorsConfig* _colorsConfig = nullptr;
    SkinsConfig* _skinsConfig = nullptr;
    engine::Ref<ElectroColorConnector> _baseConnector;
    engine::Ref<SkinPowerBoxView> _boxSkinObject;
    // Often a renderer of the first skin model, which a skin change destroys.
    engine::Ref<engine::MeshRenderer> _boxMeshRenderer;
    const float _blinkTime = kBlinkTime;
    float _animateTimer = -1.0f;
    bool _isBlinking = false;

    static const bool _registered;
};

}  // namespace game
