/*
 * Passes a component's calls on to its game object and, through it, to the World, which runs its
 * routines. The owner pointer is set on attachment, so the accessors must not be used in a
 * constructor.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return _gameObject->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before attachment just the flag changes, as no World is reachable yet.
    if (_gameObject) _gameObject->GetWorld().OnComponentEnabledChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetWorld().StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
    GetWorld().StopAllRoutines(*this);
}

}  // namespace engine
