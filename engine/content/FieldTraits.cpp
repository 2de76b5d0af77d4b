/*
 * Turns JSON values into engine values on behalf of the FieldTraits readers. A record is read by
 * looking its C++ type up in the TypeRegistry and handing each JSON member to the reader
 * registered for that field, which may come back here for a nested record. Faults leave through
 * ReadContext::Fail, which throws, so the code after a check can rely on what was checked.
 */
#include "engine/content/FieldTraits.h"

#include <cmath>

#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"

namespace engine::detail {

const char* KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

float ReadNumber(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_number()) context.Fail(std::string("expected a number, found ") + KindOf(value));
    const double v = value.get<double>();
    // JSON text has no way to write NaN or infinity, but a value built in code can carry one.
    if (!std::isfinite(v)) context.Fail("expected a finite number");
    return static_cast<float>(v);
}

// Does not return null: a missing database and an unknown id both throw, so callers can use the
// result without a check.
Asset* LookupAsset(const ReadContext& context, const std::string& id) {
    if (!context.content) context.Fail("asset references cannot be resolved here");
    Asset* asset = context.content->FindAsset(id);
    if (!asset) context.Fail("no configuration asset with id \"" + id + "\"");
    return asset;
}

void CheckTemplateExists(const ReadContext& context, const std::string& path) {
    // With no database at hand the path is accepted unchecked, unlike an asset id, because a
    // TemplateRef stores only the text and needs no object to point at.
    if (!context.content) return;
    if (!context.content->HasTemplate(path)) context.Fail("no template \"" + path + "\"");
}

void ReadRecord(std::type_index type, void* record, const nlohmann::json& value, ReadContext& context) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info || info->kind != TypeKind::Record)
        context.Fail(std::string("no reader for fields of C++ type ") + type.name());
    if (!value.is_object())
        context.Fail("expected an object for a " + info->name + ", found " + KindOf(value));
    // The loop runs over what the document holds, not over the registered fields, so a field left
    // out keeps the value the record already had. An unknown name is reported at its own key.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = info->FindField(it.key());
        ReadContext child = context.At(it.key());
        if (!field) child.Fail("unknown field \"" + it.key() + "\" of " + info->name);
        field->read(record, it.value(), child);
    }
}

int ReadEnum(std::type_index type, const nlohmann::json& value, ReadContext& context) {
    const auto* info = TypeRegistry::Instance().FindEnum(type);
    if (!info) context.Fail(std::string("no names registered for enum ") + type.name());
    if (!value.is_string())
        context.Fail("expected a " + info->name + " name, found " + std::string(KindOf(value)));
    const std::string name = value.get<std::string>();
    std::string known;
    // Names must match exactly, case included. Those passed over gather into the list for the
    // message, which is complete once the loop ends.
    for (auto& [n, v] : info->values) {
        if (n == name) return v;
        known += (known.empty() ? "" : ", ") + n;
    }
    context.Fail("\"" + name + "\" is not a " + info->name + " (one of: " + known + ")");
}

GameObject* ReadObjectPath(const nlohmann::json& value, ReadContext& context) {
    if (!value.is_string()) context.Fail(std::string("expected an object path, found ") + KindOf(value));
    // An empty function is how a context forbids references; calling it would throw
    // std::bad_function_call instead of a ContentError.
    if (!context.resolveObject) context.Fail("object references are not allowed here");
    GameObject* object = context.resolveObject(value.get<std::string>());
    if (!object) context.Fail("no object at path \"" + value.get<std::string>() + "\"");
    return object;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const nlohmann::json& value, ReadContext& context) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            float channels[4] = {0, 0, 0, 1};
            bool ok = true;
            // "#FF8000" has 7 characters, so i runs from 0 to 2: FF gives 1, 80 gives 128/255 or
            // about 0.502, 00 gives 0, and alpha keeps its 1.
            for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
                const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
                if (hi < 0 || lo < 0) ok = false;
                channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) return {channels[0], channels[1], channels[2], channels[3]};
        }
        context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float channels[4] = {0, 0, 0, 1};
        // Channels in a list are taken as written, with no clamp, so values above 1 pass.
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext item = context.At(i);
            channels[i] = ReadNumber(value[i], item);
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    context.Fail(std::string("expected a colour, found ") + KindOf(value));
}

Quat ReadRotation(const nlohmann::json& value, ReadContext& context) {
    if (value.is_array() && value.size() == 3) return EulerDegrees(ReadVector<3>(value, context));
    if (value.is_array() && value.size() == 4) {
        const Vec4 q = ReadVector<4>(value, context);  // x, y, z, w
        const Quat rotation(q.w, q.x, q.y, q.z);
        if (glm::length(Vec4(q)) < 1e-6f) context.Fail("a rotation quaternion must not be zero");
        // Authors need not write unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        return glm::normalize(rotation);
    }
    context.Fail(
        std::string("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w], found ") +
        KindOf(value));
}

}  // namespace engine::detail
