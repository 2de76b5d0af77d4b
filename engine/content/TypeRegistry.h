#pragma once
// The registry of content types: components, configuration assets and plain records, each with a
// factory, its fields as the content files name them, and (for components) its injected fields.
//
//     static const auto registration = engine::RegisterComponent<CableView>("CableView")
//         .Field("lengthType", &CableView::lengthType)
//         .Field("tipA", &CableView::tipA)
//         .Inject(&CableView::_config);
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
struct ReadContext;

enum class TypeKind { Component, Asset, Record };

struct FieldInfo {
    std::string name;
    // For components and assets the object is passed as Object*, for records as the record itself.
    std::function<void(void* object, const nlohmann::json& value, ReadContext& context)> read;
    // The field's current value as a content file would write it (null for kinds with no written form).
    std::function<nlohmann::json(const void* object)> write;
    // As `read`, but all or nothing: when the value does not convert (ContentError), the field keeps
    // the value it had.
    std::function<void(void* object, const nlohmann::json& value, ReadContext& context)> assign;
};

struct InjectInfo {
    std::string name;
    std::type_index type;
    std::function<void(Object& object, void* instance)> set;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Record;
    std::function<std::unique_ptr<Component>()> createComponent;
    unsigned callMask = 0;
    std::function<std::unique_ptr<Asset>()> createAsset;
    std::vector<FieldInfo> fields;
    std::vector<InjectInfo> injects;
    std::vector<std::type_index> bases;

    // Looks through the bases too.
    const FieldInfo* FindField(std::string_view field) const;
    void CollectInjects(std::vector<const InjectInfo*>& out) const;
    std::vector<std::string> FieldNames() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(std::string name, std::type_index type, TypeKind kind);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of a live object (its most derived registered class).
    const TypeInfo* FindFor(const Object& object) const { return Find(std::type_index(typeid(object))); }
    std::vector<const TypeInfo*> All() const;

    void AddEnum(std::type_index type, std::string name, std::vector<std::pair<std::string, int>> values);
    struct EnumInfo {
        std::string name;
        std::vector<std::pair<std::string, int>> values;
    };
    const EnumInfo* FindEnum(std::type_index type) const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, EnumInfo> _enums;
};

}  // namespace engine

#include "engine/content/FieldTraits.h"
#include "engine/content/FieldWrite.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(&info) {}

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the registered type or a base");
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* object, const nlohmann::json& value, ReadContext& context) {
            FieldTraits<M>::Read(Member<C>(object)->*member, value, context);
        };
        field.write = [member](const void* object) -> nlohmann::json {
            return WriteField(Member<C>(const_cast<void*>(object))->*member);
        };
        field.assign = [member](void* object, const nlohmann::json& value, ReadContext& context) {
            M& target = Member<C>(object)->*member;
            if constexpr (std::is_copy_constructible_v<M> && std::is_move_assignable_v<M>) {
                M converted = target;
                FieldTraits<M>::Read(converted, value, context);
                target = std::move(converted);
            } else {
                context.Fail("this field cannot be set on its own");
            }
        };
        _info->fields.push_back(std::move(field));
        return *this;
    }

    // A number field that makes sense only above `lowest` (or at it, with `orEqual`): a value out of
    // that range is a content fault naming the file and the field. Unwritten fields keep their default.
    template <class C, class M>
    TypeBuilder& FieldAbove(std::string name, M C::*member, M lowest, bool orEqual = false) {
        static_assert(std::is_arithmetic_v<M>, "only number fields have a range");
        static_assert(std::is_base_of_v<Object, T>, "ranges are checked on components and assets");
        auto checked = [member, lowest, orEqual](void* object, const nlohmann::json& value,
                                                 ReadContext& context) {
            M read{};
            FieldTraits<M>::Read(read, value, context);
            if (read < lowest || (read == lowest && !orEqual))
                context.Fail(std::string("must be ") + (orEqual ? "at least " : "above ") +
                             Shortest(static_cast<double>(lowest)) + ", found " + value.dump());
            // Only a value that converted and is in range is stored: the field keeps its old one otherwise.
            dynamic_cast<C*>(static_cast<Object*>(object))->*member = read;
        };
        FieldInfo field;
        field.name = std::move(name);
        field.read = checked;
        field.assign = checked;
        field.write = [member](const void* object) -> nlohmann::json {
            return WriteField(dynamic_cast<const C*>(static_cast<const Object*>(object))->*member);
        };
        _info->fields.push_back(std::move(field));
        return *this;
    }

    // A bound as a designer writes it: 0, 0.5 (not 0.000000).
    static std::string Shortest(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    // Marks a pointer field to receive the container's instance of its type.
    template <class C, class M>
    TypeBuilder& Inject(M* C::*member, std::string name = {}) {
        static_assert(std::is_base_of_v<Object, T>, "only components and assets are injected");
        _info->injects.push_back(
            {std::move(name), std::type_index(typeid(M)), [member](Object& object, void* instance) {
                 dynamic_cast<C&>(object).*member = static_cast<M*>(instance);
             }});
        return *this;
    }

    // Inherits the fields and injections registered for a base class.
    template <class B>
    TypeBuilder& Extends() {
        static_assert(std::is_base_of_v<B, T>);
        _info->bases.push_back(std::type_index(typeid(B)));
        return *this;
    }

private:
    // Components and assets are passed as Object*, records as the record itself.
    template <class C>
    static C* Member(void* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return dynamic_cast<C*>(static_cast<Object*>(object));
        else
            return static_cast<T*>(object);
    }

    TypeInfo* _info;
};

template <class T>
TypeBuilder<T> RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = TypeRegistry::Instance().Add(std::move(name), typeid(T), TypeKind::Component);
    if constexpr (!std::is_abstract_v<T>) info.createComponent = [] { return std::make_unique<T>(); };
    info.callMask = CallMaskOf<T>();
    return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> RegisterAsset(std::string name) {
    static_assert(std::is_base_of_v<Asset, T>);
    TypeInfo& info = TypeRegistry::Instance().Add(std::move(name), typeid(T), TypeKind::Asset);
    if constexpr (!std::is_abstract_v<T>) info.createAsset = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(info);
}

// A plain struct read from a JSON object (an entry of a list in a configuration asset).
template <class T>
TypeBuilder<T> RegisterRecord(std::string name) {
    TypeInfo& info = TypeRegistry::Instance().Add(std::move(name), typeid(T), TypeKind::Record);
    return TypeBuilder<T>(info);
}

template <class E>
void RegisterEnum(std::string name, std::vector<std::pair<std::string, E>> values) {
    std::vector<std::pair<std::string, int>> raw;
    for (auto& [n, v] : values) raw.emplace_back(n, static_cast<int>(v));
    TypeRegistry::Instance().AddEnum(typeid(E), std::move(name), std::move(raw));
}

}  // namespace engine
