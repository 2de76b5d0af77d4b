#pragma once
// Which stages show the tutorial texts on their boards.
#include "engine/content/Asset.h"

namespace game {

class TutorialConfig : public engine::Asset {
public:
    int maxTutorialStageId = 10;  // the last stage index whose boards keep their tutorial texts
};

}  // namespace game
