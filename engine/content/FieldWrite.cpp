/*
 * Turns records, enums, floats and colours into JSON for WriteField, using the same registry as
 * the readers. A value with no neat form falls back to a plainer one, such as a colour to a list,
 * or to null.
 */
#include "engine/content/FieldWrite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/TypeRegistry.h"

namespace engine::detail {

nlohmann::json WriteRecord(std::type_index type, const void* record) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info || info->kind != TypeKind::Record) return nullptr;
    nlohmann::json object = nlohmann::json::object();
    // Fields registered without a writer are left out rather than shown as null.
    for (const FieldInfo& field : info->fields)
        if (field.write) object[field.name] = field.write(record);
    return object;
}

nlohmann::json WriteEnum(std::type_index type, int value) {
    if (const auto* info = TypeRegistry::Instance().FindEnum(type))
        for (const auto& [name, v] : info->values)
            if (v == value) return name;
    return value;
}

nlohmann::json WriteFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
    // Older standard libraries (the browser build's) cannot write floats with to_chars: the fewest
    // digits that read back as the same float do the same.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::stod(text);
#else
    const auto result = std::to_chars(text, text + sizeof text, value);
    // Goes through text and back to a double: 0.05f becomes "0.05" and then 0.05, where a direct
    // conversion would keep the float's rounding error. to_chars adds no terminator, hence the
    // explicit end.
    return std::stod(std::string(text, result.ptr));
#endif
}

nlohmann::json WriteColor(const Color& color) {
    const auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Hex is used only when every channel survives it: 0.5 would become 128/255, about 0.502,
    // which is past the tolerance, so that colour goes out as a list.
    const bool exact = [&] {
        for (float v : {color.r, color.g, color.b, color.a})
            if (v < 0.0f || v > 1.0f || std::fabs(channel(v) / 255.0f - v) > 1e-4f) return false;
        return true;
    }();
    if (!exact)
        return nlohmann::json::array(
            {WriteFloat(color.r), WriteFloat(color.g), WriteFloat(color.b), WriteFloat(color.a)});
    char text[10];
    if (channel(color.a) == 255)
        std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g),
                      channel(color.b));
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(color.r), channel(color.g),
                      channel(color.b), channel(color.a));
    return text;
}

}  // namespace engine::detail
