/*
 * Stores type descriptions under both their content name and their C++ type, and enum tables by
 * C++ type. Bases are kept as type indices and looked up again on each query, so a derived type
 * may be registered before its base; a base that is not registered is skipped.
 */
#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Own fields come first, so a field here hides one of the same name in a base.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    for (const auto& base : bases)
        if (const TypeInfo* info = TypeRegistry::Instance().Find(base))
            if (const FieldInfo* found = info->FindField(field)) return found;
    return nullptr;
}

// Base injections precede the type's own. The pointers refer into the injects vectors and go stale
// if one grows.
void TypeInfo::CollectInjects(std::vector<const InjectInfo*>& out) const {
    for (const auto& base : bases)
        if (const TypeInfo* info = TypeRegistry::Instance().Find(base)) info->CollectInjects(out);
    for (const auto& inject : injects) out.push_back(&inject);
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& base : bases)
        if (const TypeInfo* info = TypeRegistry::Instance().Find(base)) {
            auto more = info->FieldNames();
            names.insert(names.end(), more.begin(), more.end());
        }
    for (const auto& f : fields) names.push_back(f.name);
    return names;
}

// A function-local static is built on first use, so registrations run by static initializers in
// other source files find it ready, whatever their order.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// The TypeInfo lives on the heap, so the returned reference stays valid for the builder while
// later additions rehash the map.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeKind kind) {
    if (_byName.count(name)) throw std::logic_error("type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->kind = kind;
    TypeInfo* raw = info.get();
    _byName.emplace(std::move(name), std::move(info));
    _byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : _byName) all.push_back(info.get());
    // The hash map has no useful order; sorting makes the result repeatable.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return all;
}

void TypeRegistry::AddEnum(std::type_index type, std::string name,
                           std::vector<std::pair<std::string, int>> values) {
    // Adding the same enum type again replaces its earlier table, unlike Add, which throws on a
    // repeated name.
    _enums[type] = EnumInfo{std::move(name), std::move(values)};
}

const TypeRegistry::EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

}  // namespace engine
