/*
 * Measures a cable's chain and keeps its painted look in step with its state. OnCreate collects
 * the bodies, plugs and renderer beneath it, and OnStart records the laid-out gaps that later
 * stretching is compared with. Physics steps test the chain's length against the limit and raise
 * Overstretched, while frame updates turn the same length into a tension shown on the material and
 * the tube. Highlight, warning and tension are kept in members as well as on the material, because
 * a repaint replaces the material and has to restore them.
 */
#include "game/cables/CableView.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/cables/BlinkMaterials.h"
#include "game/cables/CableTipView.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SkinsConfig.h"
#include "game/core/events/InputControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"

namespace game {

void CableView::OnCreate() {
    const engine::GameObject& self = GetGameObject();
    // The cable's own parts, hidden ones included: a cable spawned inactive is still whole.
    for (engine::RigidBody* body : self.GetComponentsInChildren<engine::RigidBody>(true)) {
        // Both lists are filled in the same order, and lengths are summed between list neighbours,
        // so the bodies' order in the hierarchy must follow the chain.
        _cableJoints.emplace_back(body);
        _cableTransforms.push_back(&body->GetTransform());
    }
    _tips = self.GetComponentsInChildren<CableTipView>(true);
    _meshRenderer = self.GetComponentInChildren<engine::TubeRenderer>(true);
    _cableColorConnector = self.GetComponentInChildren<ElectroColorConnector>(true);

    InputControllerEvents::CableSelected.Add(this, &CableView::OnCableSelected);
    InputControllerEvents::CableDeselected.Add(this, &CableView::OnCableDeselected);
    SkinsControllerEvents::RequestSkinApply.Add(this, &CableView::OnSkinApplyRequested);
    if (ElectroColorConnector* connector = _cableColorConnector.Get())
        connector->ColorChanged.Add(this, &CableView::ChangeCableColor);
    else
        engine::Log::Error("CableView " + self.Path() + " has no ElectroColorConnector beneath it");
}

void CableView::OnStart() {
    for (const auto& ref : _cableJoints) {
        engine::RigidBody* body = ref.Get();
        if (!body) continue;
        body->mass = _config->segmentMass;
        body->drag = _config->segmentDrag;
        body->angularDrag = _config->segmentAngularDrag;
    }
    _maxStretchDistance = _config->GetStrechDistanceForCableType(cableLengthType);
    _restGaps.clear();
    // Taken once, before the chain is pulled about. Entry i - 1 is the gap between bodies i - 1
    // and i, so there is one entry fewer than there are bodies.
    for (std::size_t i = 1; i < _cableTransforms.size(); ++i)
        _restGaps.push_back(
            glm::distance(_cableTransforms[i - 1]->Position(), _cableTransforms[i]->Position()));
    // Stays at -1 when the renderer is not a tube, which tells ShowTension to leave the thickness
    // alone.
    if (auto* tube = dynamic_cast<engine::TubeRenderer*>(_meshRenderer.Get())) _baseRadius = tube->radius;
}

void CableView::ShowTension() {
    const float limit = GetStretchLimit();
    const float length = GetCurrentLength();
    // Rescales the last stretch before the limit to 0..1: at a limit of 10, a length of 8.5 or
    // less shows 0, 9.25 shows 0.5 and 10 shows 1. A limit of zero or less shows none and avoids
    // the division.
    _tension = limit > 0.0f
                   ? std::clamp((length / limit - kTensionShownFrom) / (1.0f - kTensionShownFrom), 0.0f, 1.0f)
                   : 0.0f;
    // The gap stretched most beyond its laid-out length, as a share of the way along the cable.
    float along = 0.0f, at = 0.0f, worst = -1.0f;
    for (std::size_t i = 1; i < _cableTransforms.size(); ++i) {
        const float gap = glm::distance(_cableTransforms[i - 1]->Position(), _cableTransforms[i]->Position());
        // A gap with no usable rest length is compared with itself, so it counts as unstretched
        // instead of dividing by zero.
        const float rest = i - 1 < _restGaps.size() && _restGaps[i - 1] > 0.0f ? _restGaps[i - 1] : gap;
        const float stretch = rest > 0.0f ? gap / rest : 1.0f;
        // With worst starting below zero the first gap is always taken; after that only a strictly
        // larger stretch wins, so equal gaps keep the one nearest the start.
        if (stretch > worst) {
            worst = stretch;
            at = along + gap * 0.5f;
        }
        along += gap;
    }
    // Gaps of 2, 1 and 1 that were laid out as 1 each are stretched most in the first; its middle
    // lies at 1 of 4, giving 0.25. A chain of no length reports the middle.
    _tensionPoint = along > 0.0f ? at / along : 0.5f;
    if (engine::Material* material = PaintedMaterial()) {
        material->SetFloat("_Tension", _tension);
        material->SetFloat("_TensionAt", _tensionPoint);
    }
    // Always computed from the recorded radius, not the current one, or the tube would shrink
    // further every frame. At full tension 65% of it is left.
    if (auto* tube = dynamic_cast<engine::TubeRenderer*>(_meshRenderer.Get()); tube && _baseRadius > 0.0f)
        tube->radius = _baseRadius * (1.0f - kTensionThinning * _tension);
}

void CableView::OnPhysicsStep() {
    HandleOverstretching();
}

// Sums what OnStart stored, so it is 0 before then and does not follow the chain's movement.
float CableView::GetLaidOutLength() const {
    float length = 0.0f;
    for (float gap : _restGaps) length += gap;
    return length;
}

float CableView::GetCurrentLength() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < _cableTransforms.size(); ++i)
        length += glm::distance(_cableTransforms[i - 1]->Position(), _cableTransforms[i]->Position());
    return length;
}

// With a limit of 10, lengths of 9.9, 10, 10.2, 9.9 and 10 raise the event at the second and the
// fifth. The flag is set before raising, so listeners already see IsOverstretching as true.
void CableView::HandleOverstretching() {
    const float length = GetCurrentLength();
    const float limit = GetStretchLimit();
    if (length >= limit && !_isOverstretching) {
        _isOverstretching = true;
        Overstretched.Raise(this);
    } else if (length < limit && _isOverstretching) {
        // Re-armed only once back below the limit: a chain held exactly at it raises once, not on
        // every second step.
        _isOverstretching = false;
    }
}

void CableView::ChangeCableColor(ElectroColorConfig* colorConfig) {
    // Stored before the checks, so a colour that cannot be painted now is still the one used by
    // the next skin change.
    _currentColor = colorConfig;
    if (!colorConfig || !_meshRenderer) return;
    engine::MaterialAsset* asset = colorConfig->GetMaterialForCableSkin(_currentSkinId);
    // With no material for this skin the cable keeps the look it has.
    if (!asset) return;
    // A copy of the colour's look: other cables of that colour share the asset, not this cable's state.
    std::shared_ptr<engine::Material> material = asset->Shared()->Clone();
    if (_skinsConfig)
        material->SetTextureScale("_MainTex", _skinsConfig->GetTextureTailingForLengthType(cableLengthType));
    // A repaint while the cable is selected or being cut keeps showing it.
    if (_highlight != 0.0f) material->SetFloat("_Animate", _highlight);
    if (_isDamaged) material->EnableKeyword("_WARNINGBLINK_ON");
    // The clone starts from the asset's values; without these two lines a taut cable would lose
    // its tint until the next update.
    material->SetFloat("_Tension", _tension);
    material->SetFloat("_TensionAt", _tensionPoint);
    _meshRenderer->SetSharedMaterial(std::move(material), 0);
}

engine::Material* CableView::PaintedMaterial() const {
    return _meshRenderer ? _meshRenderer->GetMaterial(0) : nullptr;
}

void CableView::ToggleWarningBlink(bool isOn) {
    // Recorded even when nothing is painted, because the plugs' CanAttach depends on it and not on
    // the material.
    _isDamaged = isOn;
    engine::Material* material = PaintedMaterial();
    if (!material) return;
    if (isOn)
        material->EnableKeyword("_WARNINGBLINK_ON");
    else
        material->DisableKeyword("_WARNINGBLINK_ON");
}

void CableView::SetHighlight(CableTipView* tip, float value) {
    if (BlinkingSwitchedOff()) return;
    // The selection events name a plug, not a cable, so a cable ignores plugs that are not its
    // own.
    if (std::find(_tips.begin(), _tips.end(), tip) == _tips.end()) return;
    // Remembered for a later repaint and for the end of the return cue, which both show this value
    // again.
    _highlight = value;
    if (engine::Material* material = PaintedMaterial()) material->SetFloat("_Animate", value);
}

// Leaves _highlight untouched so that OnUpdate can go back to it. Calling this again during the
// flash starts its time over.
void CableView::ShowReturnCue() {
    _returnCueTimer = kReturnCueTime;
    if (engine::Material* material = PaintedMaterial()) material->SetFloat("_Animate", 1.0f);
}

void CableView::OnUpdate() {
    ShowTension();
    if (_returnCueTimer <= 0.0f) return;
    _returnCueTimer -= engine::Time::DeltaTime();
    // The restore below runs once, in the frame where the timer crosses zero; later frames leave
    // at the check above.
    if (_returnCueTimer > 0.0f) return;
    // Back to whatever the selection shows.
    if (engine::Material* material = PaintedMaterial()) material->SetFloat("_Animate", _highlight);
}

void CableView::OnCableSelected(CableTipView* tip) {
    SetHighlight(tip, 1.0f);
}

void CableView::OnCableDeselected(CableTipView* tip) {
    SetHighlight(tip, 0.0f);
}

void CableView::OnSkinApplyRequested(int skinId, SkinConfig* skinConfig) {
    if (!skinConfig || skinConfig->type != SkinType::Cable) return;
    // Set before repainting, since ChangeCableColor picks the material by this id. A cable with no
    // colour yet is painted in the empty one.
    _currentSkinId = skinId;
    ChangeCableColor(_currentColor ? _currentColor
                                   : (_electroColors ? _electroColors->GetEmptyColor() : nullptr));
}

// Because stretchiness multiplies the limit, a factor of 0 would make a chain of whatever length
// count as overstretched.
const bool CableView::_registered = [] {
    engine::RegisterComponent<CableView>("CableView")
        .Field("cableLengthType", &CableView::cableLengthType)
        .FieldAbove("stretchiness", &CableView::stretchiness, 0.0f)
        .Inject(&CableView::_config, "_config")
        .Inject(&CableView::_electroColors, "_electroColors")
        .Inject(&CableView::_skinsConfig, "_skinsConfig");
    return true;
}();

}  // namespace game
