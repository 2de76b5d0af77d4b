#pragma once
// The gift of gold offered every few won stages: how far apart the offers are and what each one pays.
#include <vector>

#include "engine/content/Asset.h"

namespace game {

class GiftConfig : public engine::Asset {
public:
    int stagesInterval = 5;        // least stage-index gap between the last used gift and the next offer
    std::vector<int> goldRewards;  // gold of the 1st, 2nd, ... gift, read round and round

    // An empty list would leave the gifts nothing to pay; a negative amount or gap is an authoring slip.
    void OnLoaded(const engine::ContentDatabase&) override;
};

}  // namespace game
