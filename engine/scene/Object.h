#pragma once
// Base of everything the scene holds (objects and components) and of configuration assets.
// A Ref<T> watches an object's lifetime: it turns empty when the object is destroyed, so a
// component may keep a reference across frames without dangling.
#include <memory>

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
    Ref(T* object) : _object(object), _life(object ? static_cast<const Object*>(object)->_life : nullptr) {}

    T* Get() const { return _life && _life->alive ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() { *this = Ref(); }

private:
    T* _object = nullptr;
    std::shared_ptr<Object::Life> _life;
};

}  // namespace engine
