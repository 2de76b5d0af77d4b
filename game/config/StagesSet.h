#pragma once
// One funnel: an alternative list of stages for A/B tests, chosen by its id.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "game/config/StageConfig.h"

namespace game {

class StagesSet : public engine::Asset {
public:
    std::string setId = "Control";
    std::vector<StageConfig*> stages;
};

}  // namespace game
