/*
 * Keeps one neon sign standing for the current stage. When a stage's segments are created it picks
 * a NeonConfig, swaps the old sign for a new one and raises NeonSpawned; later segment and stage
 * events act on the view held in _spawnedNeon. That reference and _segmentsAmount are the state
 * the handlers share, and without a view the lighting handlers do nothing.
 */
#include "game/neon/NeonController.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/neon/NeonStoredKeys.h"
#include "game/neon/NeonView.h"

namespace game {

void NeonController::OnCreate() {
    SegmentsControllerEvents::SegmentsForStageCreated.Add(this, &NeonController::OnSegmentsForStageCreated);
    SegmentsControllerEvents::SegmentFinished.Add(this, &NeonController::OnSegmentFinished);
    StagesControllerEvents::StageFinished.Add(this, &NeonController::OnStageFinished);
}

NeonConfig* NeonController::GetNeonConfigForStage(int stageId) const {
    if (!_config || _config->neons.empty()) return nullptr;
    const std::vector<NeonConfig*>& neons = _config->neons;
    // The key's presence turns forcing on; a stored id that matches no entry falls through to the
    // normal pick by stage.
    if (neon_keys::Has(neon_keys::kDebugNeonSign)) {
        const std::string forced = neon_keys::GetString(neon_keys::kDebugNeonSign);
        for (NeonConfig* neon : neons)
            if (neon && neon->id == forced) return neon;
    }
    const int count = static_cast<int>(neons.size());
    // The stage index never wraps; a negative one (never written by the game) still lands in the list.
    return neons[((stageId % count) + count) % count];
}

void NeonController::SpawnNeon(const engine::TemplateRef& neon) {
    if (NeonView* old = _spawnedNeon.Get()) engine::Destroy(&old->GetGameObject());
    // Cleared ahead of the early returns, so a spawn that stops halfway leaves no reference to the
    // sign just destroyed.
    _spawnedNeon = nullptr;
    if (!_config || neon.Empty()) return;
    engine::GameObject* object = engine::Instantiate(neon.path, nullptr, _config->spawnPosition,
                                                     engine::EulerDegrees(_config->spawnRotation));
    if (!object) return;
    object->GetTransform().SetLocalScale(_config->spawnScale);
    _spawnedNeon = object->GetComponent<NeonView>();
    if (!_spawnedNeon)
        engine::Log::Error("NeonController: template \"" + neon.path + "\" has no NeonView at its root");
}

void NeonController::OnSegmentsForStageCreated(int stageId, StageConfig* /*stageConfig*/,
                                               const std::vector<SegmentView*>& segments) {
    NeonConfig* neon = GetNeonConfigForStage(stageId);
    if (!neon) {
        engine::Log::Error("NeonController: the neon list is empty; stage " + std::to_string(stageId) +
                           " has no sign");
        return;
    }
    SpawnNeon(neon->view);
    if (NeonView* view = _spawnedNeon.Get()) view->Initialize(nullptr);
    _segmentsAmount = static_cast<int>(segments.size());
    // Raised last, so listeners find the new sign and the segment count already in place. It is
    // raised even when the template yielded no view.
    NeonSpawned.Raise(neon);
}

void NeonController::OnSegmentFinished(SegmentView* /*segmentView*/, int segmentId) {
    // The count check also keeps the division below from dividing by zero before a stage has been
    // set up.
    if (!neon_keys::Has(neon_keys::kDebugNeonCamera) || _segmentsAmount <= 0) return;
    // Ids count from 0, hence the + 1: with 4 segments, id 0 lights 0.25 of the sign and id 3
    // lights 1.0. Without the casts the integer division would give 0 for all but the last.
    if (NeonView* view = _spawnedNeon.Get())
        view->LightUpPartialy(static_cast<float>(segmentId + 1) / static_cast<float>(_segmentsAmount));
}

void NeonController::OnStageFinished(int /*stageId*/, bool success) {
    if (!success) return;
    if (NeonView* view = _spawnedNeon.Get()) view->LightUp();
}

const bool NeonController::_registered = [] {
    engine::RegisterComponent<NeonController>("NeonController").Inject(&NeonController::_config, "_config");
    return true;
}();

}  // namespace game
