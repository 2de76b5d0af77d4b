/*
 * Keeps a tutorial text in step with its board through two events. OnCreate finds the enclosing
 * segment and subscribes; after that a stage start may destroy the object, and a segment start may
 * reveal it.
 */
#include "game/levels/Tutorial3DText.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/config/TutorialConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/SegmentView.h"

namespace game {

void Tutorial3DText::OnCreate() {
    _gameObjectCached = &GetGameObject();
    _parentSegment = _gameObjectCached->GetComponentInParent<SegmentView>(true);
    StagesControllerEvents::StageStarted.Add(this, &Tutorial3DText::OnStageStarted);
    SegmentsControllerEvents::SegmentStarted.Add(this, &Tutorial3DText::OnSegmentStarted);
}

void Tutorial3DText::OnStart() {
    if (!_shown) _gameObjectCached->SetActive(false);
}

void Tutorial3DText::OnStageStarted(int stageId) {
    // The limit itself still counts as tutorial: with a limit of 2, stages 0 to 2 keep the text
    // and stage 3 destroys it.
    if (stageId > _config->maxTutorialStageId) GetWorld().Destroy(_gameObjectCached);
}

void Tutorial3DText::OnSegmentStarted(SegmentView* segment, int) {
    // Without the null test, a text that has no parent segment would match a null segment.
    if (!segment || segment != _parentSegment.Get()) return;
    // Set before activating, because OnStart reads it and would otherwise hide the text.
    _shown = true;
    _gameObjectCached->SetActive(true);
}

const bool Tutorial3DText::_registered = [] {
    engine::RegisterComponent<Tutorial3DText>("Tutorial3DText").Inject(&Tutorial3DText::_config, "_config");
    return true;
}();

}  // namespace game
