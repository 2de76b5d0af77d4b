#pragma once
// A node of the scene: a name, a tag, a layer, an active switch, a Transform and its components.
// Created and destroyed through the World (directly or from templates).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FastCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Turns the object and its subtree on or off; components hear OnEnable / OnDisable.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    World& GetWorld() const { return *_world; }
    // "Hierarchy path" for messages: Root/Child/Grandchild.
    std::string Path() const;

    // Adds a component to a live object: it is injected and created at once.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), CallMaskOf<T>());
        return raw;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = FastCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // On this object or the nearest ancestor; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.ActiveInHierarchy()) continue;
            if (T* found = go.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (includeInactive || go.ActiveInHierarchy()) go.CollectOwn(out);
        }
        return out;
    }
    // On this object or below it, depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : _transform.Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectBelow(out, includeInactive);
        return out;
    }

    // Used by the World and by template instantiation.
    void AttachComponent(std::unique_ptr<Component> component, unsigned callMask, bool deferCreation = false);

private:
    friend class World;
    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = FastCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        CollectOwn(out);
        for (const Transform* child : _transform.Children())
            child->GetGameObject().CollectBelow(out, includeInactive);
    }
    void RefreshActiveInHierarchy(bool parentActive);

    World* _world;  // the world that owns it
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _slot = 0;  // index in the World's object table
    bool _queuedForDestroy = false;
};

}  // namespace engine
