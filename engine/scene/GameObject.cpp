/*
 * Keeps an object's effective active state in step with its own switch and its ancestors', and
 * hands new components to the World. A switch change flows down the transform tree, parent before
 * children.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const Transform* parent = _transform.Parent();
    RefreshActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // The World hears of real flips alone: switching on a child of an inactive parent gives false
    // && true, so nothing is reported.
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        _world->OnActiveChanged(*this);
    }
    for (Transform* child : _transform.Children()) child->GetGameObject().RefreshActiveInHierarchy(now);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const Transform* t = _transform.Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned callMask,
                                 bool deferCreation) {
    Component* raw = component.get();
    // The owner must be set before registration, because GetWorld and GetTransform dereference it.
    raw->_gameObject = this;
    raw->_callMask = callMask;
    _components.push_back(std::move(component));
    _world->RegisterComponent(raw, deferCreation);
}

}  // namespace engine
