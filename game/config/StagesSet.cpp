/*
 * Registers the stage set and completes it on load by appending the stages of its folder to the
 * listed ones.
 */
#include "game/config/StagesSet.h"

#include <algorithm>

#include "engine/content/ContentDatabase.h"
#include "engine/content/TypeRegistry.h"

namespace game {

void StagesSet::OnLoaded(const engine::ContentDatabase& content) {
    if (stagesFolder.empty()) return;
    const std::vector<StageConfig*> found = content.AssetsUnder<StageConfig>(stagesFolder);
    // A named folder without stages is an error even when the list has entries.
    if (found.empty())
        throw engine::ContentError(Where().Child("stagesFolder"),
                                   "no stage files under config/" + stagesFolder);
    // The list keeps its order: listed B with a folder of A, B, C gives B, A, C.
    for (StageConfig* stage : found)
        // A stage both listed and in the folder plays once, where the list puts it.
        if (std::find(stages.begin(), stages.end(), stage) == stages.end()) stages.push_back(stage);
}

static const auto registration = engine::RegisterAsset<StagesSet>("StagesSet")
                                     .Field("setId", &StagesSet::setId)
                                     .Field("stages", &StagesSet::stages)
                                     .Field("stagesFolder", &StagesSet::stagesFolder);

}  // namespace game
