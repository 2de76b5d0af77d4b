#pragma once
// Base of everything the scene holds (objects and components) and of configuration assets.
// A Ref<T> watches an object's lifetime: it turns empty when the object is destroyed, so a
// component may keep a reference across frames without dangling. A Ref<Transform> watches the
// transform's game object (a transform lives and dies with it).
//
// Which pointer is a Ref: a field of a component that points at another scene object, at
// a component or transform of another object, or at another component of its own object, is a Ref,
// because its target can be destroyed before the holder. Plain pointers are kept only where the
// target cannot go first or is no scene object:
//   - a component's cache of its own game object or its own transform (neither goes before the
//     component does);
//   - configuration assets and other loaded content (configs, material assets, clips, materials),
//     which live as long as the content;
//   - pointers held for one call or one search over a board that does not change meanwhile (event
//     arguments, locals, a solver's model of the board);
//   - links a component keeps sound itself (it drops them when either end is destroyed), and a
//     pointer into a component that sits next to the Ref that guards it.
#include <memory>
#include <type_traits>

#include "engine/core/Event.h"

namespace engine {

class Object : public EventSubscriber {
public:
    Object() : _life(std::make_shared<Life>()) {}
    ~Object() override { _life->alive = false; }

    // False once destruction has been requested (the object still exists until the end of the frame).
    bool IsDestroying() const { return _life->destroying; }

private:
    template <class T>
    friend class Ref;
    friend class World;
    struct Life {
        bool alive = true;
        bool destroying = false;
    };
    std::shared_ptr<Life> _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _life(object ? LifeOf(*object) : nullptr) {}

    T* Get() const { return _life && _life->alive ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() { *this = Ref(); }

private:
    template <class U>
    static std::shared_ptr<Object::Life> LifeOf(const U& object) {
        if constexpr (std::is_base_of_v<Object, U>)
            return static_cast<const Object&>(object)._life;
        else
            return static_cast<const Object&>(object.GetGameObject())._life;  // a transform
    }

    T* _object = nullptr;
    std::shared_ptr<Object::Life> _life;
};

}  // namespace engine
