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
    // A folder under content/config whose stage files follow the listed stages, in file-name order, so
    // that adding a stage is writing one file there. Empty: the list alone.
    std::string stagesFolder;

    void OnLoaded(const engine::ContentDatabase& content) override;
};

}  // namespace game
