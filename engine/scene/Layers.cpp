/*
 * Holds one process-wide table of layer names, where a name's index is its layer number and its
 * bit in a mask. Lookups scan it linearly, and the first match wins for duplicates.
 */
#include "engine/scene/Layers.h"

#include <stdexcept>

namespace engine {
namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

// Builds the new table aside, so a throw leaves the old one in place. {"A", "Default", "B"} gives
// Default 0, A 1, B 2.
void Layers::Define(const std::vector<std::string>& names) {
    std::vector<std::string> table{"Default"};
    for (const auto& name : names)
        if (name != "Default") table.push_back(name);
    if (table.size() > static_cast<std::size_t>(kMaxLayers)) throw std::length_error("more than 32 layers");
    Table() = std::move(table);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    const auto& table = Table();
    return layer >= 0 && layer < static_cast<int>(table.size()) ? table[layer] : none;
}

unsigned Layers::Mask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names) {
        const int layer = NameToLayer(name);
        // Skips -1, since a negative shift is undefined; layers 1 and 2 give 2 | 4 = 6.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

const std::vector<std::string>& Layers::Names() {
    return Table();
}

}  // namespace engine
