/*
 * Listens to three events shared by the whole game: a segment start rebuilds the list of
 * resettable components, and either restart request runs ResetAll over that list before raising
 * SegmentRestarted. The list is rebuilt only at a segment start, so components added to the
 * segment later are not reset.
 */
#include "game/cables/ResetingController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/ResetSegmentButtonEvents.h"
#include "game/core/events/RestartSegmentAfterFailButtonEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/SegmentView.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void ResetingController::OnCreate() {
    SegmentsControllerEvents::SegmentStarted.Add(this, &ResetingController::OnSegmentStarted);
    ResetSegmentButtonEvents::ResetSegmentRequested.Add(this, &ResetingController::OnSegmentResetRequested);
    RestartSegmentAfterFailButtonEvents::RestartRequested.Add(
        this, &ResetingController::OnSegmentResetAfterFailRequested);
}

void ResetingController::OnSegmentStarted(SegmentView* segment, int /*index*/) {
    // Cleared before the null check, so a null segment leaves an empty list and a later reset
    // touches no object of the previous segment.
    _resetableObjectsOnSegment.clear();
    if (!segment) return;
    // Fetches components of every type and keeps those that also implement IResetable; the
    // interface pointer cannot tell whether its object still exists, so the component's Ref is
    // stored beside it.
    for (engine::Component* component : segment->GetGameObject().GetComponentsInChildren<engine::Component>())
        if (auto* resetable = dynamic_cast<IResetable*>(component))
            _resetableObjectsOnSegment.emplace_back(engine::Ref<engine::Component>(component), resetable);
}

void ResetingController::OnSegmentResetRequested() {
    ResetAll();
    PublisherBridge::Current().OpenAd("restart_game");
    SegmentRestarted.Raise(true);
}

void ResetingController::OnSegmentResetAfterFailRequested() {
    ResetAll();
    SegmentRestarted.Raise(false);
}

void ResetingController::ResetAll() {
    for (IResetable* resetable : GetResetableObjects()) resetable->ResetObject();
}

std::vector<IResetable*> ResetingController::GetResetableObjects() const {
    std::vector<IResetable*> alive;
    for (const auto& [component, resetable] : _resetableObjectsOnSegment)
        if (component) alive.push_back(resetable);
    return alive;
}

const bool ResetingController::_registered = [] {
    engine::RegisterComponent<ResetingController>("ResetingController");
    return true;
}();

}  // namespace game
