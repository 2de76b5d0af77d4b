/*
 * Chooses at compile time, from a field's C++ type, the code that reads it from JSON. Lists, maps
 * and Ref call FieldTraits again for what they hold, so nested types compose, while a type matched
 * by no specialisation goes to the record reader and its registered fields. A ReadContext travels
 * with the value and gets a longer origin at each step into a list or object, so a fault names the
 * exact element. A reader that returns has accepted the value; one that throws may leave its
 * output partly filled.
 */
#pragma once
// How a field of each C++ type is read from JSON. Specialise FieldTraits<T> next to a type of your
// own to make it readable (see engine/math/Curve.h for an example).
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/math/Types.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ContentDatabase;

// Where a value is being read, and how references inside it resolve.
struct ReadContext {
    Origin origin;
    // Resolves an object path inside the template (or scene) that wrote the value; empty where
    // object references are not allowed (configuration assets).
    std::function<GameObject*(std::string_view path)> resolveObject;
    // Null when no database is at hand: asset ids then fail, while template paths are taken
    // without a check.
    const ContentDatabase* content = nullptr;

    // Being noreturn, it lets a reader use the value right after a check and end a non-void
    // function with a failure.
    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(origin, message); }
    // Works on a copy, so siblings do not see each other's place: at /items, the child for index 2
    // is at /items/2 and this context stays at /items. The resolver and the database carry over.
    ReadContext At(const std::string& key) const {
        ReadContext child = *this;
        child.origin = origin.Child(key);
        return child;
    }
    ReadContext At(std::size_t index) const { return At(std::to_string(index)); }
};

// A reference to a template by its path under content/templates ("segments/Stage1_A").
struct TemplateRef {
    std::string path;
    bool Empty() const { return path.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

namespace detail {
Asset* LookupAsset(const ReadContext& context, const std::string& id);
void CheckTemplateExists(const ReadContext& context, const std::string& path);
const char* KindOf(const nlohmann::json& value);
void ReadRecord(std::type_index type, void* record, const nlohmann::json& value, ReadContext& context);
int ReadEnum(std::type_index type, const nlohmann::json& value, ReadContext& context);
float ReadNumber(const nlohmann::json& value, ReadContext& context);
GameObject* ReadObjectPath(const nlohmann::json& value, ReadContext& context);
Color ReadColor(const nlohmann::json& value, ReadContext& context);
Quat ReadRotation(const nlohmann::json& value, ReadContext& context);
template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(N))
        context.Fail("expected a list of " + std::to_string(N) + " numbers, found " + KindOf(value));
    glm::vec<N, float> v{};
    for (int i = 0; i < N; ++i) {
        ReadContext item = context.At(static_cast<std::size_t>(i));
        v[i] = ReadNumber(value[i], item);
    }
    return v;
}
}  // namespace detail

template <class T, class Enable = void>
struct FieldTraits {
    // Anything not handled below must be a registered record.
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        // The registry is searched by typeid(T) at run time, so an unregistered type still
        // compiles and fails only when such a field is read.
        detail::ReadRecord(typeid(T), &out, value, context);
    }
};

template <>
struct FieldTraits<bool> {
    static void Read(bool& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_boolean())
            context.Fail(std::string("expected true or false, found ") + detail::KindOf(value));
        out = value.get<bool>();
    }
};

// nlohmann keeps a number as unsigned, signed or floating, and each form is checked against the
// range of T before the cast. For an 8-bit unsigned T, 255 passes while 256 and -1 are refused.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        // Unsigned goes first because is_number_integer is also true for unsigned values, and
        // reading one above the long long maximum as long long would turn it negative.
        if (value.is_number_unsigned()) {
            const auto number = value.get<unsigned long long>();
            if (!std::in_range<T>(number)) OutOfRange(value, context);
            out = static_cast<T>(number);
            return;
        }
        if (value.is_number_integer()) {
            const auto number = value.get<long long>();
            if (!std::in_range<T>(number)) OutOfRange(value, context);
            out = static_cast<T>(number);
            return;
        }
        if (value.is_number_float()) {
            const double number = value.get<double>();
            // A whole number written with a fraction or an exponent (3.0, 1e3); the bounds are checked
            // before the conversion, which is undefined outside them.
            constexpr double kTwoTo63 = 9223372036854775808.0;
            if (std::isfinite(number) && number == std::trunc(number)) {
                // The largest long long is 2^63 - 1, so 2^63 itself is already too big and the
                // upper test is >=, while -2^63 still fits and is let through. 1e3 passes as 1000;
                // 3.5 does not get this far and falls to the message at the end.
                if (number < -kTwoTo63 || number >= kTwoTo63 ||
                    !std::in_range<T>(static_cast<long long>(number)))
                    OutOfRange(value, context);
                out = static_cast<T>(static_cast<long long>(number));
                return;
            }
        }
        context.Fail(std::string("expected a whole number, found ") + detail::KindOf(value));
    }

private:
    [[noreturn]] static void OutOfRange(const nlohmann::json& value, ReadContext& context) {
        context.Fail("the whole number " + value.dump() + " is out of range (" +
                     std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()) + ")");
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        out = static_cast<T>(detail::ReadNumber(value, context));
    }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_string()) context.Fail(std::string("expected a text, found ") + detail::KindOf(value));
        out = value.get<std::string>();
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(T& out, const nlohmann::json& value, ReadContext& context) {
        out = static_cast<T>(detail::ReadEnum(typeid(T), value, context));
    }
};

template <>
struct FieldTraits<Vec2> {
    static void Read(Vec2& out, const nlohmann::json& value, ReadContext& context) {
        out = detail::ReadVector<2>(value, context);
    }
};
template <>
struct FieldTraits<Vec3> {
    static void Read(Vec3& out, const nlohmann::json& value, ReadContext& context) {
        out = detail::ReadVector<3>(value, context);
    }
};
template <>
struct FieldTraits<Vec4> {
    static void Read(Vec4& out, const nlohmann::json& value, ReadContext& context) {
        out = detail::ReadVector<4>(value, context);
    }
};
template <>
struct FieldTraits<Quat> {
    static void Read(Quat& out, const nlohmann::json& value, ReadContext& context) {
        out = detail::ReadRotation(value, context);
    }
};
template <>
struct FieldTraits<Color> {
    static void Read(Color& out, const nlohmann::json& value, ReadContext& context) {
        out = detail::ReadColor(value, context);
    }
};

template <>
struct FieldTraits<TemplateRef> {
    static void Read(TemplateRef& out, const nlohmann::json& value, ReadContext& context) {
        if (value.is_null()) {
            out = {};
            return;
        }
        if (!value.is_string())
            context.Fail(std::string("expected a template path, found ") + detail::KindOf(value));
        // Checked before the assignment, so a path that fails leaves out as it was.
        detail::CheckTemplateExists(context, value.get<std::string>());
        out.path = value.get<std::string>();
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Replaces the whole list rather than adding to it. Elements go in one at a time, so a fault
    // at index 2 leaves the first two in out when the error is thrown.
    static void Read(std::vector<T>& out, const nlohmann::json& value, ReadContext& context) {
        if (!value.is_array()) context.Fail(std::string("expected a list, found ") + detail::KindOf(value));
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext item = context.At(i);
            // A fresh element for each turn, so members that a record element leaves out have
            // their defaults and nothing carries over from the element before.
            T element{};
            FieldTraits<T>::Read(element, value[i], item);
            out.push_back(std::move(element));
        }
    }
};

// Maps by text key: { "name": value, ... }.
template <class V>
struct FieldTraits<std::map<std::string, V, std::less<>>> {
    // Only a map with std::less<> matches here; one with the default comparator would go to the
    // record reader.
    static void Read(std::map<std::string, V, std::less<>>& out, const nlohmann::json& value,
                     ReadContext& context) {
        if (!value.is_object())
            context.Fail(std::string("expected an object, found ") + detail::KindOf(value));
        out.clear();
        for (auto it = value.begin(); it != value.end(); ++it) {
            ReadContext item = context.At(it.key());
            V element{};
            FieldTraits<V>::Read(element, it.value(), item);
            out.emplace(it.key(), std::move(element));
        }
    }
};

// Pointers: to a GameObject or Transform or component by path inside the template, to an asset by id.
template <class T>
struct FieldTraits<T*> {
    // What T derives from decides the lookup: the asset database for assets, the context's
    // resolver for scene objects. Null is handled first, so content can clear a field of any
    // supported pointer type, even where references cannot be resolved.
    static void Read(T*& out, const nlohmann::json& value, ReadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (!value.is_string())
                context.Fail(std::string("expected an asset id, found ") + detail::KindOf(value));
            Asset* asset = detail::LookupAsset(context, value.get<std::string>());
            // LookupAsset has already thrown for an unknown id, so null here means an asset of
            // another kind, and asset can still be used for the message.
            out = dynamic_cast<T*>(asset);
            if (!out)
                context.Fail("asset \"" + value.get<std::string>() + "\" is a " + asset->TypeName() +
                             ", not the kind this field takes");
        } else if constexpr (std::is_same_v<T, GameObject>) {
            out = detail::ReadObjectPath(value, context);
        } else if constexpr (std::is_same_v<T, Transform>) {
            // ReadObjectPath throws rather than return null, so its result can be used at once.
            out = &detail::ReadObjectPath(value, context)->GetTransform();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            GameObject* object = detail::ReadObjectPath(value, context);
            // The path names only the object; the field's own type picks the component on it, so
            // the file does not name the component type.
            out = object->GetComponent<T>();
            if (!out)
                context.Fail("object \"" + value.get<std::string>() +
                             "\" has no component of the kind this field takes");
        } else {
            // The condition depends on T, so the assertion fires only when a reader for such a
            // pointer is instantiated, not whenever the header is included.
            static_assert(sizeof(T) == 0, "no way to read a pointer to this type from content");
        }
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(Ref<T>& out, const nlohmann::json& value, ReadContext& context) {
        // Going through the pointer reader gives a Ref the same accepted forms as a plain pointer,
        // null included.
        T* raw = nullptr;
        FieldTraits<T*>::Read(raw, value, context);
        out = Ref<T>(raw);
    }
};

}  // namespace engine
