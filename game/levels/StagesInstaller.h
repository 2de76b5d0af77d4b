#pragma once
// Binds the segment layout and the stage list of one funnel. The funnel is the first set whose id is
// the override id, else the first set (in list order) that an enabled feature names, else the first
// set (the control funnel).
#include <string>
#include <vector>

#include "engine/container/Installer.h"
#include "game/config/PelmRemoteConfig.h"
#include "game/config/SegmentsConfig.h"
#include "game/config/StagesSet.h"

namespace game {

class StagesInstaller : public engine::Installer {
public:
    PelmRemoteConfig* remoteConfig = nullptr;
    std::string overrideRemoteConfigFunnelId;
    SegmentsConfig* segmentsConfig = nullptr;
    std::vector<StagesSet*> stagesSets;

    void InstallBindings(engine::Container& container) override;

    // The funnel the rules above pick (logging which and why); nullptr when there are no sets.
    StagesSet* ChooseFunnel() const;
};

}  // namespace game
