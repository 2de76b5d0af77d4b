#pragma once
// A cable: a chain of small rigid bodies held by joints (authored in its template), a plug at each end
// and a tube drawn over the chain. It tunes the chain's bodies when first activated, measures every
// physics step how far the chain is stretched and tells its plugs to let go once per excursion beyond
// its length class, paints itself in the colour that flows through it and in the chosen cable skin,
// and shows the selection highlight and the laser warning blink.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/CableConfig.h"

namespace engine {
class Material;
class Renderer;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class CableTipView;
class ElectroColorConfig;
class ElectroColorConnector;
class ElectroColorsConfig;
class SkinConfig;
class SkinsConfig;

class CableView : public engine::Component {
public:
    // Raised when the chain first reaches its length limit; again only after it came back below it.
    engine::Event<CableView*> Overstretched;

    CableLengthType cableLengthType = CableLengthType::None;
    float stretchiness = 1.0f;  // this cable's factor on its length class's limit

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    void ChangeCableColor(ElectroColorConfig* colorConfig);
    // Switched by the laser: while on, the plugs of this cable cannot go into sockets.
    void ToggleWarningBlink(bool isOn);
    // How close the chain is to its limit: 0 up to `kTensionShownFrom` of it, 1 at the limit (where
    // its plugs let go). Shown on the cable (tint, glow and thinning around its most stretched part).
    float GetTension() const { return _tension; }
    // Where along the cable (0 at its first plug, 1 at its last) it is stretched most.
    float GetTensionPoint() const { return _tensionPoint; }
    static constexpr float kTensionShownFrom = 0.85f;
    static constexpr float kTensionThinning = 0.35f;
    // A short flash after the cable was brought back onto the board.
    void ShowReturnCue();
    bool IsShowingReturnCue() const { return _returnCueTimer > 0.0f; }
    static constexpr float kReturnCueTime = 0.8f;

    bool IsDamaged() const { return _isDamaged; }
    bool IsOverstretching() const { return _isOverstretching; }
    const std::vector<engine::Transform*>& GetCableJointsTransforms() const { return _cableTransforms; }
    const std::vector<engine::Ref<engine::RigidBody>>& GetCableJoints() const { return _cableJoints; }
    const std::vector<CableTipView*>& GetTips() const { return _tips; }
    int GetCurrentSkinId() const { return _currentSkinId; }
    ElectroColorConfig* GetCurrentColor() const { return _currentColor; }
    float GetMaxStretchDistance() const { return _maxStretchDistance; }
    float GetStretchLimit() const { return _maxStretchDistance * stretchiness; }
    // The polyline through the chain's bodies, in hierarchy order.
    float GetCurrentLength() const;
    // The same polyline as the cable was laid out: longer than this, the chain is pulled taut.
    float GetLaidOutLength() const;
    engine::Renderer* GetMeshRenderer() const { return _meshRenderer.Get(); }
    ElectroColorConnector* GetColorConnector() const { return _cableColorConnector.Get(); }

    void OnCableSelected(CableTipView* tip);
    void OnCableDeselected(CableTipView* tip);
    // The skins controller asks for a skin: cable skins repaint the cable, other kinds leave it alone.
    void OnSkinApplyRequested(int skinId, SkinConfig* skinConfig);

private:
    void HandleOverstretching();
    void ShowTension();
    void SetHighlight(CableTipView* tip, float value);
    // The renderer's own material, where the highlight and the warning are switched.
    engine::Material* PaintedMaterial() const;

    CableConfig* _config = nullptr;
    ElectroColorsConfig* _electroColors = nullptr;
    SkinsConfig* _skinsConfig = nullptr;

    std::vector<engine::Ref<engine::RigidBody>> _cableJoints;
    std::vector<engine::Transform*> _cableTransforms;  // its own chain beneath it: goes with it
    std::vector<CableTipView*> _tips;                  // its own plugs beneath it: go with it
    engine::Ref<engine::Renderer> _meshRenderer;
    engine::Ref<ElectroColorConnector> _cableColorConnector;

    float _maxStretchDistance = 1.0f;
    bool _isOverstretching = false;
    bool _isDamaged = false;
    float _highlight = 0.0f;
    float _returnCueTimer = -1.0f;
    std::vector<float> _restGaps;  // distance between neighbouring bodies as laid out
    float _tension = 0.0f;
    float _tensionPoint = 0.5f;
    float _baseRadius = -1.0f;
    ElectroColorConfig* _currentColor = nullptr;
    int _currentSkinId = 0;

    static const bool _registered;
};

}  // namespace game
