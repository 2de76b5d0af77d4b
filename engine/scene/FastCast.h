#pragma once
// dynamic_cast for the lookups that run every frame (components on an object, systems of a World).
// A failed dynamic_cast walks the class tree comparing type names as strings; here each pair (the
// object's own type, the type asked for) is worked out once and remembered as the fixed pointer offset
// it comes to (a complete type's layout never changes), so later lookups are a hash and an add.
#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class Base>
T* FastCast(Base* object) {
    if (!object) return nullptr;
    constexpr std::ptrdiff_t kNot = std::numeric_limits<std::ptrdiff_t>::min();
    // One table per asked-for type; the game runs its objects on one thread, but stay safe elsewhere.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*object);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        T* cast = dynamic_cast<T*>(object);
        const std::ptrdiff_t offset =
            cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : kNot;
        it = offsets.emplace(type, offset).first;
    }
    if (it->second == kNot) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + it->second);
}

}  // namespace engine
