#pragma once
// The dependency-injection container: one bound instance per type, set into every field a component
// type marks for injection (see TypeBuilder::Inject). Nothing is resolved by name.
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;
class Object;

class Container {
public:
    template <class T>
    void Bind(T* instance, const std::string& boundBy = {}) {
        BindInstance(std::type_index(typeid(T)), instance, boundBy);
    }
    template <class T>
    T* Resolve() const {
        return static_cast<T*>(Resolve(std::type_index(typeid(T))));
    }

    // A second binding of one type is a content error naming both binders.
    void BindInstance(std::type_index type, void* instance, const std::string& boundBy);
    void* Resolve(std::type_index type) const;
    bool Has(std::type_index type) const { return _bindings.count(type) > 0; }
    // Adds the other container's bindings of types this one does not bind yet.
    void MergeFrom(const Container& other);
    // Names the first missing binding among the object's injected fields, or "" when all are bound.
    std::string MissingFor(const Object& object) const;

    // Sets every injected field of the object's registered type (and its bases). A field whose type
    // nothing binds is a content error naming the component and the field.
    void Inject(Object& object) const;

private:
    struct Binding {
        void* instance;
        std::string boundBy;
    };
    std::unordered_map<std::type_index, Binding> _bindings;
};

}  // namespace engine
