/*
 * WriteField picks a written form from the static type of the value and calls itself for what a
 * vector, map or Ref holds. The branches are tried in order and the first match wins, so a type's
 * own Write comes before the built-in forms, and the general class case, which asks the registry,
 * comes after the class types that have a form of their own.
 */
#pragma once
// The other direction of FieldTraits: a field's value as a content file would write it, so that tools
// (the testers' live editor) can show any registered field. Kinds with no written form give null; a
// FieldTraits<T> specialisation may offer `static nlohmann::json Write(const T&)` to have one.
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/FieldTraits.h"

namespace engine {

namespace detail {
nlohmann::json WriteRecord(std::type_index type, const void* record);
nlohmann::json WriteEnum(std::type_index type, int value);
nlohmann::json WriteColor(const Color& color);
// The shortest decimal that reads back as the same float (0.05, not 0.0500000007).
nlohmann::json WriteFloat(float value);

// These traits recognise a template whatever its arguments, which std::is_same_v cannot do.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
// Matches the one map form that FieldTraits reads: text keys with the transparent comparator.
template <class V>
struct IsTextMap<std::map<std::string, V, std::less<>>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

template <class T>
nlohmann::json WriteField(const T& value) {
    // The requires test is simply false for a type without a Write, so only specialisations that
    // offer one take this branch.
    if constexpr (requires { FieldTraits<T>::Write(value); }) {
        return FieldTraits<T>::Write(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // Has to come before the arithmetic case, which would widen the float to a double along
        // with its rounding error.
        return detail::WriteFloat(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                         std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return detail::WriteEnum(typeid(T), static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < T::length(); ++i) list.push_back(detail::WriteFloat(value[i]));
        return list;
    } else if constexpr (std::is_same_v<T, Quat>) {
        // The order x, y, z, w is the one ReadRotation takes for a list of four.
        return nlohmann::json::array({detail::WriteFloat(value.x), detail::WriteFloat(value.y),
                                      detail::WriteFloat(value.z), detail::WriteFloat(value.w)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::WriteColor(value);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        // Null reads back as an empty TemplateRef, whereas an empty text would be looked up as a
        // template path.
        return value.Empty() ? nlohmann::json() : nlohmann::json(value.path);
    } else if constexpr (detail::IsVector<T>::value) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& element : value) list.push_back(WriteField(element));
        return list;
    } else if constexpr (detail::IsTextMap<T>::value) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, element] : value) object[key] = WriteField(element);
        return object;
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        // Must come first, because the branches for known kinds dereference the pointer.
        if (!value) return nullptr;
        // An asset goes out by id, and a component by the path of its object alone, since the
        // reader finds the component again from the field's type.
        if constexpr (std::is_base_of_v<Asset, Pointee>)
            return value->Id();
        else if constexpr (std::is_same_v<Pointee, GameObject>)
            return value->Path();
        else if constexpr (std::is_same_v<Pointee, Transform>)
            return value->GetGameObject().Path();
        else if constexpr (std::is_base_of_v<Component, Pointee>)
            return value->GetGameObject().Path();
        else
            return nullptr;
    } else if constexpr (detail::IsRef<T>::value) {
        return WriteField(value.Get());
    } else if constexpr (std::is_class_v<T>) {
        return detail::WriteRecord(typeid(T), &value);  // null unless a registered record
    } else {
        return nullptr;
    }
}

}  // namespace engine
