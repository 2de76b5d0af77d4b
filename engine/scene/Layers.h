#pragma once
// Named layers (up to 32), defined by the project's content; "Default" is layer 0.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int kMaxLayers = 32;
    // Replaces the table; "Default" stays first whatever the list says.
    static void Define(const std::vector<std::string>& names);
    // -1 when there is no such layer.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // A bit mask of the named layers; unknown names add nothing.
    static unsigned Mask(std::initializer_list<std::string_view> names);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
