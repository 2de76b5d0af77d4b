#pragma once
// The running scene: owns every GameObject, schedules components through the frame, runs routines,
// and destroys objects at the end of the frame. One World is current at a time (World::Current()).
//
// Frame order: systems' frame start (input) → pending first-activation calls → every frame →
// routines → fixed physics steps (components, then systems: physics, triggers) → after updates →
// end-of-frame routines → destruction → systems' frame end (render) → pending scene load.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace engine {

class Container;

// An engine service driven by the frame loop (physics, input, rendering, audio).
class System {
public:
    virtual ~System() = default;
    virtual void OnFrameStart() {}
    // After the components' physics-step calls of one fixed step.
    virtual void OnPhysicsStep(float /*step*/) {}
    virtual void OnFrameEnd() {}
    // The World is about to destroy every object (scene unload or shutdown).
    virtual void OnClear() {}
};

class World {
public:
    // A World that is not made current (a scratch world for content checks) leaves Time alone.
    explicit World(bool makeCurrent = true);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World the game is running in; set by the constructor, cleared by the destructor.
    static World& Current();
    static World* CurrentOrNull();

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destruction happens at the end of the frame; the object and its subtree stay usable until then.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys everything now (scene unload).
    void Clear();
    const std::vector<Transform*>& Roots() const { return _roots; }
    std::vector<Transform*>& MutableRoots() { return _roots; }
    // A root object by name, or a path from a root ("Canvas/MainMenu").
    GameObject* Find(std::string_view path) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : _roots) {
            auto part = root->GetGameObject().GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (Transform* root : _roots)
            if (T* found = root->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    std::size_t ObjectCount() const { return _objectCount; }

    // Injection for components created at run time (templates, AddComponent).
    void SetContainer(Container* container) { _container = container; }
    Container* GetContainer() const { return _container; }

    // Systems are owned by whoever adds them and must outlive their registration.
    void AddSystem(System* system);
    void RemoveSystem(System* system);
    template <class T>
    T* GetSystem() const {
        for (System* s : _systems)
            if (auto* t = FastCast<T>(s)) return t;
        return nullptr;
    }
    // The World's own instance of a system, made on first use (physics, input): components reach their
    // system through this, so a bare World in a test works the same as the game's.
    template <class T>
    T& EnsureSystem() {
        if (T* existing = GetSystem<T>()) return *existing;
        auto system = std::make_unique<T>(*this);
        T& raw = *system;
        _ownedSystems.push_back(std::move(system));
        AddSystem(&raw);
        return raw;
    }

    // Runs one frame of the given real duration.
    void Frame(float unscaledDelta);
    // Caps the fixed steps one frame may run to catch up (a slow frame then slows the simulation).
    void SetMaxPhysicsStepsPerFrame(int steps) { _maxPhysicsSteps = steps; }
    int PhysicsStepsLastFrame() const { return _physicsStepsLastFrame; }

    // A scene change asked for during the frame runs at its end.
    void RequestAfterFrame(std::function<void()> action) { _afterFrame.push_back(std::move(action)); }

    // Creation calls for components attached while building a batch (a template, a scene) are held
    // back until the batch is complete, so that every creation handler of the batch runs before any
    // first-activation handler and all references inside the batch are set.
    void BeginBatch();
    void EndBatch();
    // Drops a batch that failed half-way: nothing of it has been created yet.
    void AbortBatch();
    // Destroys an object and its subtree now, outside the frame (failed instantiation, tools).
    void DestroyImmediate(GameObject* object);

    // Used by GameObject, Component and template instantiation.
    void RegisterComponent(Component* component, bool deferCreation);
    void OnActiveChanged(GameObject& object);
    void OnParentChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopAllRoutines(Component& owner);

private:
    struct RoutineEntry {
        RoutineId id;
        Component* owner;  // its routines are stopped before it goes
        Routine::Handle handle;
        long resumeFrame = 0;  // for NextFrame and EndOfFrame waits
    };
    enum class Phase { Idle, Update, Physics, AfterUpdate, EndOfFrame };

    void CreateComponent(Component& component);
    void CallEnable(Component& component);
    void CallDisable(Component& component);
    void FlushStarts();
    void RunList(std::vector<Component*>& list, unsigned mask, void (Component::*call)());
    void ResumeRoutines(bool endOfFrame);
    bool Resume(RoutineEntry& entry);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* object, std::unordered_set<Component*>& dead);
    void ForgetDeadComponents(const std::unordered_set<Component*>& dead);
    void DestroyComponentNow(Component* component);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
    static void Compact(std::vector<Component*>& list);

    // The world owns every object; the lists below are its own, and it takes an object or component out
    // of them when it frees it.
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::size_t _objectCount = 0;
    std::vector<std::size_t> _freeSlots;
    std::vector<Transform*> _roots;

    std::vector<Component*> _updateList, _physicsList, _afterUpdateList, _startList;
    std::vector<Component*> _batchCreated;
    int _batchDepth = 0;

    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::unordered_set<GameObject*> _deletedWhileQueued;

    std::vector<RoutineEntry> _routines;
    RoutineId _nextRoutineId = 1;

    std::vector<System*> _systems;
    std::vector<std::unique_ptr<System>> _ownedSystems;
    std::vector<std::function<void()>> _afterFrame;
    Container* _container = nullptr;
    float _physicsAccumulator = 0.0f;
    int _maxPhysicsSteps = 8;
    int _physicsStepsLastFrame = 0;
    Phase _phase = Phase::Idle;
    bool _clearing = false;
    RoutineId _resumingId = 0;
    Component* _resumingOwner = nullptr;  // while one routine is resumed
    bool _stopResuming = false;
};

// Short forms for game code.
inline void Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    World::Current().Destroy(component);
}

}  // namespace engine
