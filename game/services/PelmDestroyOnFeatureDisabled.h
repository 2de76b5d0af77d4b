#pragma once
// Removes its own object, before its first frame, when the feature named by featureId is off (or not listed).
#include <string>

#include "engine/scene/Component.h"

namespace game {

class PelmRemoteConfig;

class PelmDestroyOnFeatureDisabled : public engine::Component {
public:
    std::string featureId;  // set in the scene

    void OnStart() override;

private:
    PelmRemoteConfig* _remoteConfig = nullptr;

    static const bool _registered;
};

}  // namespace game
