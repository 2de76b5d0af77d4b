#pragma once
// One stage: its segment templates in play order. The segment index is the position in this list.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"

namespace game {

class StageConfig : public engine::Asset {
public:
    std::vector<engine::TemplateRef> segmentPaths;
};

}  // namespace game
