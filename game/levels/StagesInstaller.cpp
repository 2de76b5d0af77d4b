/*
 * Chooses which stage list the game plays and hands it, with the segment layout, to the container.
 * InstallBindings calls ChooseFunnel, which tries the override, then the remote features, then
 * falls back to the first set. Both bindings are made under the installer's own Id().
 */
#include "game/levels/StagesInstaller.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace game {

void StagesInstaller::InstallBindings(engine::Container& container) {
    container.Bind<SegmentsConfig>(segmentsConfig, Id());
    // With no funnel at all nothing is bound, and the container names every component left without
    // its stage list.
    if (StagesSet* funnel = ChooseFunnel()) container.Bind<std::vector<StageConfig*>>(&funnel->stages, Id());
}

// An override id that matches no set is not an error: the search simply goes on with the remote
// features.
StagesSet* StagesInstaller::ChooseFunnel() const {
    if (stagesSets.empty()) return nullptr;
    if (!overrideRemoteConfigFunnelId.empty()) {
        for (StagesSet* set : stagesSets) {
            if (set && set->setId == overrideRemoteConfigFunnelId) {
                engine::Log::Debug("Funnel overriden. Funnel id: " + overrideRemoteConfigFunnelId);
                return set;
            }
        }
    }
    if (remoteConfig) {
        // The sets form the outer loop, so their order decides, not the order of the features:
        // with sets A, B and enabled features B, A, the result is A.
        for (StagesSet* set : stagesSets) {
            if (!set) continue;
            for (const PelmConfigurableFeature& feature : remoteConfig->configurableFeatures) {
                if (feature.featureState && feature.featureId == set->setId) {
                    engine::Log::Debug("Funnel set with remote config. Funnel id: " + set->setId);
                    return set;
                }
            }
        }
    }
    engine::Log::Debug("No funnels are turned on with Remote Config. Using control funnel");
    // A null first entry is returned as it is, and InstallBindings then binds no list.
    return stagesSets.front();
}

static const auto registration =
    engine::RegisterAsset<StagesInstaller>("StagesInstaller")
        .Field("remoteConfig", &StagesInstaller::remoteConfig)
        .Field("overrideRemoteConfigFunnelId", &StagesInstaller::overrideRemoteConfigFunnelId)
        .Field("segmentsConfig", &StagesInstaller::segmentsConfig)
        .Field("stagesSets", &StagesInstaller::stagesSets);

}  // namespace game
