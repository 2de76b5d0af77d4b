/*
 * Runs one cable through a cycle of black, armed and lit. SegmentStarted stores the material for
 * the matching board without showing it, and StartLighting later puts it on the renderer and
 * starts a routine that pushes the lit distance outwards. ResetColorToBlack ends the cycle by
 * stopping the routine and dropping the stored material. That material is therefore the switch:
 * while it is null, nothing lights.
 */
#include "game/levels/StageNeonConnectionCableView.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentNeonConnector.h"
#include "game/levels/SegmentTargetToNeonCable.h"
#include "game/levels/SegmentView.h"

namespace game {

void StageNeonConnectionCableView::OnCreate() {
    _neonConnector = GetGameObject().GetComponentInChildren<SegmentNeonConnector>(true);
    _connectorTransform = _neonConnector ? &_neonConnector->GetTransform() : nullptr;
}

// Subscribing here and unsubscribing in OnDisable ties listening to visibility, so cables of a
// hidden layout neither arm nor light.
void StageNeonConnectionCableView::OnEnable() {
    SegmentsControllerEvents::SegmentStarted.Add(this, &StageNeonConnectionCableView::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &StageNeonConnectionCableView::OnSegmentFinished);
    StagesControllerEvents::StageFinished.Add(this, &StageNeonConnectionCableView::OnStageFinished);
}

void StageNeonConnectionCableView::OnDisable() {
    SegmentsControllerEvents::SegmentStarted.Remove(this, &StageNeonConnectionCableView::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Remove(this, &StageNeonConnectionCableView::OnSegmentFinished);
    StagesControllerEvents::StageFinished.Remove(this, &StageNeonConnectionCableView::OnStageFinished);
}

void StageNeonConnectionCableView::OnSegmentStarted(SegmentView* segment, int segmentId) {
    if (segmentId != segmentIndex || !segment) return;
    // A board without targets has no colour; its cable then stays black at the win.
    ElectroColorConfig* color = segment->GetOutputColor();
    _neonCableMaterial = color ? color->GetMaterialForType(ElectroColorType::NeonCable) : nullptr;
}

void StageNeonConnectionCableView::OnSegmentFinished(SegmentView*, int segmentId) {
    if (segmentId != segmentIndex) return;
    if (_neonConnector) _neonConnector->LitUpAllCables();
    // The neon camera shows each board's power arriving as soon as it is solved.
    if (stored_keys::Has(stored_keys::kDebugNeonCamera)) StartLighting(-0.5f);
}

void StageNeonConnectionCableView::OnStageFinished(int, bool success) {
    // Under the debug key each cable was already lit when its own segment finished, so the win
    // must not start it again.
    if (!success || stored_keys::Has(stored_keys::kDebugNeonCamera)) return;
    StartLighting(0.0f);
}

void StageNeonConnectionCableView::StartLighting(float startTimer) {
    if (!cableRenderer || !_neonCableMaterial) return;
    // The material goes in before the point and distance are written, because those writes go to
    // whatever slot 0 holds.
    cableRenderer->SetSharedMaterial(_neonCableMaterial->Shared(), 0);
    const engine::Vec3 start =
        _connectorTransform ? _connectorTransform->Position() : GetTransform().Position();
    if (engine::Material* material = CableMaterial())
        material->SetVector(SegmentTargetToNeonCable::kPointPositionProperty, engine::Vec4(start, 0.0f));
    // Without an end point the length is 0, and the run covers just the extra unit added below.
    const engine::Vec3 end = EndPoint ? EndPoint->Position() : start;
    // Two runs at once would both write the distance and make the fill jump back and forth.
    if (_litRoutine) StopRoutine(_litRoutine);
    ++_litAnimationsStarted;
    // The extra unit carries the fill past the end: a sign 9 units away gets a maximum of 10, so
    // the light arrives at a fill of 0.9.
    _litRoutine = StartRoutine(LitAnimation(glm::distance(start, end) + 1.0f, startTimer));
}

engine::Routine StageNeonConnectionCableView::LitAnimation(float maxDistance, float startTimer) {
    float fill = startTimer;
    const float delayMin = _neonsConfig ? _neonsConfig->electricityMoveDelayMin : 0.0f;
    const float delayMax = _neonsConfig ? _neonsConfig->electricityMoveDelayMax : 0.0f;
    const float moveTime = _neonsConfig ? _neonsConfig->electricityMoveTime : 0.0f;
    float delay = engine::Random::Range(delayMin, delayMax);
    if (engine::Material* material = CableMaterial())
        material->SetFloat(SegmentTargetToNeonCable::kDistanceProperty, 0.0f);
    while (fill < 1.0f) {
        // The delay is used up first, and the fill starts no earlier than the frame after it runs
        // out. With no config, both delay and move time are 0 and the first pass completes the
        // fill.
        if (delay > 0.0f) {
            delay -= engine::Time::DeltaTime();
        } else {
            // A zero move time lights the whole cable at once.
            fill = moveTime > 0.0f ? fill + engine::Time::DeltaTime() / moveTime : 1.0f;
            if (engine::Material* material = CableMaterial())
                material->SetFloat(SegmentTargetToNeonCable::kDistanceProperty,
                                   maxDistance * std::clamp(fill, 0.0f, 1.0f));
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

// Called for each attached cable when a stage spawns. The routine is stopped first, so a run left
// from the last stage cannot go on writing to the black material.
void StageNeonConnectionCableView::ResetColorToBlack() {
    if (_litRoutine) {
        StopRoutine(_litRoutine);
        _litRoutine = 0;
    }
    _neonCableMaterial = nullptr;
    if (!cableRenderer || !_config) return;
    if (ElectroColorConfig* empty = _config->GetEmptyColor())
        if (engine::MaterialAsset* asset = empty->GetMaterialForType(ElectroColorType::NeonCable))
            cableRenderer->SetSharedMaterial(asset->Shared(), 0);
}

// Fetched again for each write and not cached, since SetSharedMaterial changes what slot 0 holds.
engine::Material* StageNeonConnectionCableView::CableMaterial() const {
    return cableRenderer ? cableRenderer->GetMaterial(0) : nullptr;
}

const bool StageNeonConnectionCableView::_registered = [] {
    engine::RegisterComponent<StageNeonConnectionCableView>("StageNeonConnectionCableView")
        .Field("segmentIndex", &StageNeonConnectionCableView::segmentIndex)
        .Field("cableRenderer", &StageNeonConnectionCableView::cableRenderer)
        .Field("EndPoint", &StageNeonConnectionCableView::EndPoint)
        .Inject(&StageNeonConnectionCableView::_config, "_config")
        .Inject(&StageNeonConnectionCableView::_neonsConfig, "_neonsConfig");
    return true;
}();

}  // namespace game
