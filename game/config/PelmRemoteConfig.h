#pragma once
// The feature table: named on/off features that choose the funnel and which scene objects exist.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace game {

struct PelmConfigurableFeature {
    std::string featureId;
    bool featureState = false;

    PelmConfigurableFeature() = default;
    PelmConfigurableFeature(std::string id, bool state) : featureId(std::move(id)), featureState(state) {}
};

class PelmRemoteConfig : public engine::Asset {
public:
    // In order; an id may be listed more than once.
    std::vector<PelmConfigurableFeature> configurableFeatures;

    // The state of the first entry with this id (exact text); false when none has it.
    bool IsFeatureEnabled(std::string_view featureId) const;
    // Every entry with this id takes the value; an id that is not listed changes nothing.
    void SetFeatureState(std::string_view featureId, bool value);
};

}  // namespace game
