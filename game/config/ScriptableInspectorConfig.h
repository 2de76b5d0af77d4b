#pragma once
// The configuration assets the testers' live editor lists, in order.
#include <vector>

#include "engine/content/Asset.h"

namespace game {

class ScriptableInspectorConfig : public engine::Asset {
public:
    std::vector<engine::Asset*> configs;
};

}  // namespace game
