/*
 * Looks up and changes named on/off features by scanning a list in order, and registers the list
 * and its entries for content loading.
 */
#include "game/config/PelmRemoteConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

bool PelmRemoteConfig::IsFeatureEnabled(std::string_view featureId) const {
    // The first match decides, even when a later duplicate differs: entries a=false, a=true give
    // false.
    for (const PelmConfigurableFeature& feature : configurableFeatures)
        if (feature.featureId == featureId) return feature.featureState;
    return false;
}

void PelmRemoteConfig::SetFeatureState(std::string_view featureId, bool value) {
    // The loop goes on after a match so that duplicates end up with the same state.
    for (PelmConfigurableFeature& feature : configurableFeatures)
        if (feature.featureId == featureId) feature = PelmConfigurableFeature(feature.featureId, value);
}

// Entries are plain structs held by value in the asset's list, hence a record and not an asset.
static const auto featureRegistration =
    engine::RegisterRecord<PelmConfigurableFeature>("PelmConfigurableFeature")
        .Field("featureId", &PelmConfigurableFeature::featureId)
        .Field("featureState", &PelmConfigurableFeature::featureState);

static const auto registration = engine::RegisterAsset<PelmRemoteConfig>("PelmRemoteConfig")
                                     .Field("configurableFeatures", &PelmRemoteConfig::configurableFeatures);

}  // namespace game
