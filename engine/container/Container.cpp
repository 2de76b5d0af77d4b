/*
 * Keeps one untyped pointer per type, along with the name of whoever bound it, and writes those
 * pointers into the fields that the type registry lists for an object. Bind first: MissingFor and
 * Inject look only at the table as it stands when they are called, and Inject takes the text of
 * its error from MissingFor. The container never frees an instance, so each one must outlive every
 * object it was injected into.
 */
#include "engine/container/Container.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"

namespace engine {
namespace {

// A registered type goes by its content name. For others the C++ ABI demangler returns a malloc'ed
// string, hence std::free as the deleter; if demangling fails, the raw mangled name is used.
std::string TypeName(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace

void Container::BindInstance(std::type_index type, void* instance, const std::string& boundBy) {
    if (auto it = _bindings.find(type); it != _bindings.end())
        throw ContentError({boundBy, ""}, TypeName(type) + " is already bound by " + it->second.boundBy);
    _bindings.emplace(type, Binding{instance, boundBy});
}

void* Container::Resolve(std::type_index type) const {
    auto it = _bindings.find(type);
    return it == _bindings.end() ? nullptr : it->second.instance;
}

void Container::MergeFrom(const Container& other) {
    for (auto& [type, binding] : other._bindings) _bindings.emplace(type, binding);
}

std::string Container::MissingFor(const Object& object) const {
    const TypeInfo* info = TypeRegistry::Instance().FindFor(object);
    if (!info) return {};
    std::vector<const InjectInfo*> injects;
    info->CollectInjects(injects);
    for (const InjectInfo* inject : injects)
        if (!Has(inject->type))
            return info->name + " needs a " + TypeName(inject->type) + " injected" +
                   (inject->name.empty() ? std::string() : " into " + inject->name) +
                   ", and no installer binds one";
    return {};
}

void Container::Inject(Object& object) const {
    const TypeInfo* info = TypeRegistry::Instance().FindFor(object);
    if (!info) return;
    std::vector<const InjectInfo*> injects;
    info->CollectInjects(injects);
    // Fields are set one by one, so when a binding is missing, the fields before it have already
    // been written by the time this throws.
    for (const InjectInfo* inject : injects) {
        auto it = _bindings.find(inject->type);
        if (it == _bindings.end()) throw ContentError({info->name, ""}, MissingFor(object));
        inject->set(object, it->second.instance);
    }
}

}  // namespace engine
