#pragma once
// Base of every behaviour. The World calls these at the moments the game is written against:
//
//   OnCreate         at creation: once, before any other handler; subscribe to events here
//   OnEnable         after creation and whenever the object becomes active (and the component enabled)
//   OnStart          when first activated, before the first frame, after the creation handlers of
//                    everything created with it
//   OnUpdate         every frame while active
//   OnPhysicsStep    every fixed physics step while active
//   OnAfterUpdate    every frame, after the frame's updates and physics steps
//   OnTriggerEnter / OnTriggerExit   a collider crosses this object's trigger volume
//   OnDisable        the object becomes inactive, or is about to be destroyed
//   OnDestroy        once, when destroyed (also when its scene is unloaded); right after it the
//                    component leaves every event it listens to, so there is nothing to unsubscribe
//
// Inactive components get no frame or physics calls; their event handlers still run.
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

// Which per-frame calls a component type actually overrides; the World only schedules those.
enum CallMask : unsigned {
    kCallUpdate = 1u << 0,
    kCallPhysicsStep = 1u << 1,
    kCallAfterUpdate = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Cooperative routines owned by this component; they stop when it is destroyed and stand still
    // while its object is inactive. The routine runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    bool Created() const { return _created; }
    bool Started() const { return _started; }

private:
    friend class World;
    friend class GameObject;
    GameObject* _gameObject = nullptr;  // its own object
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    unsigned _callMask = 0;
};

// A call the type does not override is never scheduled. Overrides that are not public cannot be seen
// from here and are scheduled anyway.
template <class T>
constexpr unsigned CallMaskOf() {
    unsigned mask = 0;
    if constexpr (requires { &T::OnUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) mask |= kCallUpdate;
    } else {
        mask |= kCallUpdate;
    }
    if constexpr (requires { &T::OnPhysicsStep; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
            mask |= kCallPhysicsStep;
    } else {
        mask |= kCallPhysicsStep;
    }
    if constexpr (requires { &T::OnAfterUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::OnAfterUpdate), void (Component::*)()>)
            mask |= kCallAfterUpdate;
    } else {
        mask |= kCallAfterUpdate;
    }
    return mask;
}

}  // namespace engine
