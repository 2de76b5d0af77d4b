/*
 * Runs the scene: keeps the objects in slots, sorts components into call lists by their mask, and
 * drives both through `Frame`. A component is injected, created and enabled first, then started by
 * `FlushStarts`; `RunList` passes over it until that has happened. Coroutines are resumed at two
 * points of the frame and share `_phase` and the `_resuming` fields with the stop calls. Destroy
 * requests only queue up, and `ProcessDestroyQueue` frees them near the frame's end. Handlers may
 * change the lists while they are in use, so entries are nulled or held back and removed later.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/container/Container.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Not owned. The last World built with `makeCurrent` takes this over, and a destructor clears it
// only if it still points to that World.
World* gCurrent = nullptr;
}

World::World(bool makeCurrent) {
    if (!makeCurrent) return;
    FrameClock::Reset();
    gCurrent = this;
}

World::~World() {
    // Must come first: `Clear` calls the registered systems and runs destruction handlers, which
    // may still need systems, routines and `World::Current()`.
    Clear();
    _systems.clear();
    _ownedSystems.clear();
    // Entries hold raw coroutine handles, which free nothing by themselves, so the frames still
    // suspended are destroyed here.
    for (auto& entry : _routines)
        if (entry.handle) entry.handle.destroy();
    if (gCurrent == this) gCurrent = nullptr;
}

World& World::Current() {
    if (!gCurrent) throw std::logic_error("no World is running");
    return *gCurrent;
}

World* World::CurrentOrNull() {
    return gCurrent;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    // If the address stayed in the set, a later `Destroy` of the new object would be filtered out
    // as already freed.
    _deletedWhileQueued.erase(raw);  // a new object may reuse a freed one's address
    // An object keeps its slot for life, so freeing one never shifts the others. With slots 0 to 2
    // in use and 1 freed, the next object goes into slot 1 and the vector stays at three.
    if (!_freeSlots.empty()) {
        raw->_slot = _freeSlots.back();
        _freeSlots.pop_back();
        _objects[raw->_slot] = std::move(object);
    } else {
        raw->_slot = _objects.size();
        _objects.push_back(std::move(object));
    }
    ++_objectCount;
    if (parent) {
        raw->_transform._parent = parent;
        parent->_children.push_back(&raw->_transform);
        raw->_activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
    } else {
        _roots.push_back(&raw->_transform);
    }
    return raw;
}

GameObject* World::Find(std::string_view path) const {
    // For "Canvas/MainMenu" the slash is at 6: "Canvas" is matched against the roots and
    // "MainMenu" is looked up below the match. Root names may repeat; if one root lacks the rest
    // of the path, the next root of that name is tried.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->GetGameObject().Name() != rootName) continue;
        if (slash == std::string_view::npos) return &root->GetGameObject();
        if (Transform* found = root->Find(path.substr(slash + 1))) return &found->GetGameObject();
    }
    return nullptr;
}

void World::AddSystem(System* system) {
    // A second registration is ignored, so a system is not called twice per pass. Systems are
    // called in the order they were added.
    if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void World::RemoveSystem(System* system) {
    std::erase(_systems, system);
}

// ---- components ---------------------------------------------------------------------------------

void World::RegisterComponent(Component* component, bool deferCreation) {
    if (component->_callMask & kCallUpdate) _updateList.push_back(component);
    if (component->_callMask & kCallPhysicsStep) _physicsList.push_back(component);
    if (component->_callMask & kCallAfterUpdate) _afterUpdateList.push_back(component);
    // Every component goes here, whatever its mask, because `_started` is set only by
    // `FlushStarts` and `RunList` requires it.
    _startList.push_back(component);
    if (deferCreation || _batchDepth > 0)
        _batchCreated.push_back(component);
    else
        CreateComponent(*component);
}

void World::BeginBatch() {
    ++_batchDepth;
}

void World::EndBatch() {
    // Only the outermost end does the work: with two open batches the first call lowers the depth
    // to 1 and returns. An unmatched call is ignored.
    if (_batchDepth == 0 || --_batchDepth > 0) return;
    auto batch = std::move(_batchCreated);
    _batchCreated.clear();
    // Every component of the batch is injected before any creation handler runs.
    if (_container)
        for (Component* c : batch) _container->Inject(*c);
    for (Component* c : batch) {
        if (c->_created) continue;
        c->_created = true;
        c->OnCreate();
        // Each component is enabled right after its own creation, so its `OnEnable` runs before
        // `OnCreate` of the next one in the batch. Only injection is complete for the whole batch
        // by then.
        if (c->IsActiveAndEnabled()) CallEnable(*c);
    }
}

void World::AbortBatch() {
    if (_batchDepth == 0) return;
    --_batchDepth;
    // An inner abort leaves the list alone, as it also holds components of the enclosing batch.
    if (_batchDepth == 0) _batchCreated.clear();
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    std::unordered_set<Component*> dead;
    DestroyNow(object, dead);
    ForgetDeadComponents(dead);
    for (auto* list : {&_updateList, &_physicsList, &_afterUpdateList}) Compact(*list);
}

void World::CreateComponent(Component& component) {
    if (component._created) return;
    if (_container) _container->Inject(component);
    // Set before the handler, so a nested call returns early, and because `CallEnable` refuses a
    // component that is not created.
    component._created = true;
    component.OnCreate();
    if (component.IsActiveAndEnabled()) CallEnable(component);
}

void World::CallEnable(Component& component) {
    if (component._enabledCalled || !component._created) return;
    // The flag changes before the handler runs, here and in `CallDisable`, so the two calls
    // strictly alternate. If `OnEnable` deactivates its own object, the nested `CallDisable` sees
    // the flag set and `OnDisable` still runs.
    component._enabledCalled = true;
    component.OnEnable();
}

void World::CallDisable(Component& component) {
    if (!component._enabledCalled) return;
    component._enabledCalled = false;
    component.OnDisable();
}

void World::OnActiveChanged(GameObject& object) {
    for (auto& c : object._components) {
        if (c->IsActiveAndEnabled())
            CallEnable(*c);
        else
            CallDisable(*c);
    }
}

void World::OnParentChanged(GameObject& object) {
    const Transform* parent = object._transform.Parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    object.RefreshActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void World::OnComponentEnabledChanged(Component& component) {
    if (component.IsActiveAndEnabled())
        CallEnable(component);
    else
        CallDisable(component);
}

void World::FlushStarts() {
    if (_startList.empty()) return;
    // First-activation handlers may create more components; those wait for the next flush.
    auto pending = std::move(_startList);
    _startList.clear();
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (!c) continue;
        if (c->_started) continue;
        // Not an error: a component that is inactive or still in an open batch is kept until a
        // later flush finds it ready.
        if (!c->_created || !c->IsActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->_started = true;
        c->OnStart();
    }
    // Those still waiting go ahead of newcomers. With A, B, C pending, B inactive and D added by
    // A's `OnStart`, the list ends as B, D.
    _startList.insert(_startList.begin(), waiting.begin(), waiting.end());
}

void World::RunList(std::vector<Component*>& list, unsigned, void (Component::*call)()) {
    // The count is fixed and access is by index because a handler may append and reallocate the
    // list; what it adds is first reached in the next pass. Null entries are components destroyed
    // meanwhile.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->_started && c->IsActiveAndEnabled()) (c->*call)();
    }
}

// ---- routines -----------------------------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    RoutineEntry entry{_nextRoutineId++, &owner, handle};
    const RoutineId id = entry.id;
    // The routine has already run to its first wait inside this call, and only one that is still
    // suspended is stored. The id is returned even if it finished at once; stopping it then finds
    // nothing.
    if (Resume(entry)) _routines.push_back(entry);
    return id;
}

// Runs the routine to its next wait; false when it has finished (and is gone).
bool World::Resume(RoutineEntry& entry) {
    // Tells the stop calls which coroutine is executing. Destroying one that is not suspended is
    // undefined behaviour, so they set `_stopResuming` and the frame is destroyed below, once
    // control is back.
    _resumingId = entry.id;
    _resumingOwner = entry.owner;
    _stopResuming = false;
    entry.handle.resume();
    _resumingId = 0;
    _resumingOwner = nullptr;
    if (_stopResuming) {
        // The routine stopped itself (or its owner stopped it) while it ran.
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    auto& promise = entry.handle.promise();
    if (promise.exception) {
        // The promise lives in the coroutine frame, so the exception is copied out before the
        // frame is destroyed.
        auto error = promise.exception;
        entry.handle.destroy();
        entry.handle = {};
        std::rethrow_exception(error);
    }
    if (entry.handle.done()) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    const long frame = Time::FrameCount();
    // Asked for in frame 10, a next-frame wait is due in 11. An end-of-frame wait is due at the
    // end of 10, or of 11 if asked for while the end-of-frame routines are already running.
    if (promise.wait == RoutineWait::NextFrame) entry.resumeFrame = frame + 1;
    if (promise.wait == RoutineWait::EndOfFrame)
        entry.resumeFrame = _phase == Phase::EndOfFrame ? frame + 1 : frame;
    if (promise.wait == RoutineWait::Seconds) entry.resumeFrame = frame + 1;  // counting starts next frame
    return true;
}

void World::ResumeRoutines(bool endOfFrame) {
    const long frame = Time::FrameCount();
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_routines[i].handle) continue;
        Component* owner = _routines[i].owner;
        // An inactive object pauses its routines, and their seconds do not count down. Disabling
        // just the component does not pause them.
        if (!owner->GetGameObject().ActiveInHierarchy()) continue;
        auto& promise = _routines[i].handle.promise();
        bool due = false;
        if (endOfFrame) {
            due = promise.wait == RoutineWait::EndOfFrame && frame >= _routines[i].resumeFrame;
        } else if (promise.wait == RoutineWait::NextFrame) {
            due = frame >= _routines[i].resumeFrame;
        } else if (promise.wait == RoutineWait::Seconds && frame >= _routines[i].resumeFrame) {
            // A 0.05 s wait begun in frame 10 with a delta of 0.02 leaves 0.03 in frame 11, 0.01
            // in 12, and resumes in 13.
            promise.seconds -= Time::DeltaTime();
            due = promise.seconds <= 0.0f;
        }
        if (!due) continue;
        RoutineEntry entry = _routines[i];
        const bool alive = Resume(entry);
        // The vector may have grown while the routine ran; write back by position.
        _routines[i] = alive ? entry : RoutineEntry{entry.id, owner, {}};
    }
    // Finished and stopped entries are removed only here, after the walk; erasing them earlier
    // would shift the positions the loop relies on.
    std::erase_if(_routines, [](const RoutineEntry& e) { return !e.handle; });
}

void World::StopRoutine(Component& owner, RoutineId id) {
    if (id != 0 && id == _resumingId) {
        _stopResuming = true;
        return;
    }
    for (auto& entry : _routines)
        if (entry.owner == &owner && entry.id == id && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
}

void World::StopAllRoutines(Component& owner) {
    if (_resumingId != 0 && _resumingOwner == &owner) _stopResuming = true;
    // The running routine is left out because the flag above already deals with it.
    for (auto& entry : _routines)
        if (entry.owner == &owner && entry.handle && entry.id != _resumingId) {
            entry.handle.destroy();
            entry.handle = {};
        }
}

// ---- destruction --------------------------------------------------------------------------------

void World::Destroy(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    object->_life->destroying = true;
    // Lets `DestroyNow` record the object if it is freed before its queue entry is reached, for
    // example along with its parent.
    object->_queuedForDestroy = true;
    _destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    component->_life->destroying = true;
    _destroyComponents.push_back(component);
}

void World::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    // Parents come before their descendants; `DestroyNow` walks the result backwards to free
    // children first.
    out.push_back(object);
    for (Transform* child : object->_transform.Children()) CollectSubtree(&child->GetGameObject(), out);
}

void World::Compact(std::vector<Component*>& list) {
    std::erase(list, nullptr);
}

void World::DestroyComponentNow(Component* component) {
    GameObject& owner = component->GetGameObject();
    CallDisable(*component);
    if (component->_created) component->OnDestroy();
    component->LeaveAllEvents();
    StopAllRoutines(*component);
    // Entries are nulled, not erased, so positions stay put; `Compact` or the next flush drops
    // them.
    for (auto* list : {&_updateList, &_physicsList, &_afterUpdateList, &_startList})
        std::replace(list->begin(), list->end(), component, static_cast<Component*>(nullptr));
    std::erase(_batchCreated, component);
    // This frees the component, so it has to stay the last step.
    std::erase_if(owner._components, [component](const auto& c) { return c.get() == component; });
}

void World::DestroyNow(GameObject* root, std::unordered_set<Component*>& dead) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) object->_life->destroying = true;
    // Separate passes over the subtree: every component is disabled before the first `OnDestroy`
    // runs, and nothing is freed until all of those handlers are done.
    for (GameObject* object : subtree)
        for (auto& c : object->_components) CallDisable(*c);
    for (GameObject* object : subtree)
        for (auto& c : object->_components) {
            if (c->_created) {
                c->_created = false;  // no second OnDestroy if a handler destroys it again
                c->OnDestroy();
            }
            c->LeaveAllEvents();  // a later destruction handler of the batch raises to it no more
            StopAllRoutines(*c);
        }
    for (GameObject* object : subtree)
        for (auto& c : object->_components) dead.insert(c.get());

    root->_transform.DetachFromParent();
    // Children first, so nothing points at a freed parent while it is torn down.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* object = *it;
        if (object->_queuedForDestroy) _deletedWhileQueued.insert(object);
        object->_components.clear();
        const std::size_t slot = object->_slot;
        _objects[slot].reset();
        _freeSlots.push_back(slot);
        --_objectCount;
    }
}

void World::ForgetDeadComponents(const std::unordered_set<Component*>& dead) {
    if (dead.empty()) return;
    for (auto* list : {&_updateList, &_physicsList, &_afterUpdateList, &_startList, &_batchCreated})
        std::erase_if(*list, [&dead](Component* c) { return c && dead.count(c); });
    std::erase_if(_destroyComponents, [&dead](Component* c) { return dead.count(c); });
}

void World::ProcessDestroyQueue() {
    // Destruction handlers may destroy more; keep going until the queue is empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Components go first, while the objects that own them still exist.
        while (!_destroyComponents.empty()) {
            Component* c = _destroyComponents.back();
            _destroyComponents.pop_back();
            DestroyComponentNow(c);
        }
        if (_destroyObjects.empty()) break;

        // Requests made by handlers from here on land in the emptied queue and are handled in the
        // next round.
        auto batch = std::move(_destroyObjects);
        _destroyObjects.clear();
        // Objects freed while queued (they went with an ancestor) must not be touched again.
        if (!_deletedWhileQueued.empty()) {
            std::erase_if(batch, [this](GameObject* o) { return _deletedWhileQueued.count(o) > 0; });
            _deletedWhileQueued.clear();
        }
        // An object whose ancestor is in the same batch goes with the ancestor.
        std::unordered_set<const GameObject*> inBatch(batch.begin(), batch.end());
        std::vector<GameObject*> tops;
        for (GameObject* object : batch) {
            bool nested = false;
            // Looks at all ancestors, not just the parent. If a grandparent and its grandchild are
            // both queued, only the grandparent becomes a top and `DestroyNow` takes the
            // grandchild with it.
            for (const Transform* t = object->_transform.Parent(); t && !nested; t = t->Parent())
                nested = inBatch.count(&t->GetGameObject()) > 0;
            if (!nested) tops.push_back(object);
        }
        std::unordered_set<Component*> dead;
        for (GameObject* object : tops) {
            // A handler of an earlier top may have freed this one (DestroyImmediate).
            if (_deletedWhileQueued.count(object)) continue;
            DestroyNow(object, dead);
        }
        ForgetDeadComponents(dead);
    }
    _deletedWhileQueued.clear();
    // The start list is left out, as `FlushStarts` skips null entries itself.
    for (auto* list : {&_updateList, &_physicsList, &_afterUpdateList}) Compact(*list);
}

void World::Clear() {
    if (_clearing) return;
    _clearing = true;
    for (System* s : _systems) s->OnClear();
    // Loops because a destruction handler may create new root objects.
    while (!_roots.empty()) {
        // Detaching roots one by one from the root list would be quadratic; let go of them all at once.
        std::vector<Transform*> roots = std::move(_roots);
        _roots.clear();
        for (Transform* root : roots) Destroy(&root->GetGameObject());
        ProcessDestroyQueue();
    }
    _clearing = false;
}

// ---- the frame ----------------------------------------------------------------------------------

void World::Frame(float unscaledDelta) {
    FrameClock::BeginFrame(unscaledDelta);
    _phase = Phase::Update;
    // Each loop over the systems walks a copy, so a handler may add or remove systems. A removed
    // one still gets its call from the copy and must live until then.
    for (System* s : std::vector<System*>(_systems)) s->OnFrameStart();
    FlushStarts();
    RunList(_updateList, kCallUpdate, &Component::OnUpdate);
    ResumeRoutines(false);

    _phase = Phase::Physics;
    const float step = Time::FixedDeltaTime();
    _physicsAccumulator += Time::DeltaTime();
    _physicsStepsLastFrame = 0;
    constexpr float kEpsilon = 1e-5f;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The epsilon
    // lets a sum that rounding left just short of a step still count as one; the slightly negative
    // rest is reset to zero below.
    while (_physicsAccumulator + kEpsilon >= step && _physicsStepsLastFrame < _maxPhysicsSteps) {
        FrameClock::SetInPhysicsStep(true);
        FlushStarts();
        RunList(_physicsList, kCallPhysicsStep, &Component::OnPhysicsStep);
        for (System* s : std::vector<System*>(_systems)) s->OnPhysicsStep(step);
        FrameClock::SetInPhysicsStep(false);
        _physicsAccumulator -= step;
        ++_physicsStepsLastFrame;
    }
    // Past the cap the simulation falls behind instead of spiralling.
    if (_physicsAccumulator > step) _physicsAccumulator = step;
    if (_physicsAccumulator < 0.0f) _physicsAccumulator = 0.0f;

    _phase = Phase::AfterUpdate;
    FlushStarts();
    RunList(_afterUpdateList, kCallAfterUpdate, &Component::OnAfterUpdate);

    _phase = Phase::EndOfFrame;
    ResumeRoutines(true);
    // Comes before the systems' `OnFrameEnd`, so they no longer meet objects destroyed during this
    // frame.
    ProcessDestroyQueue();
    for (System* s : std::vector<System*>(_systems)) s->OnFrameEnd();
    _phase = Phase::Idle;

    // Moved out first, so an action that requests another one adds it to the next frame's list and
    // not to the one being walked.
    auto actions = std::move(_afterFrame);
    _afterFrame.clear();
    for (auto& action : actions) action();
}

}  // namespace engine
