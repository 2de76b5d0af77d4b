/*
 * The mirror of PelmDestroyOnFeatureDisabled: it asks about its feature once at start and destroys
 * the object if the feature is on.
 */
#include "game/services/PelmDestroyOnFeatureEnabled.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/config/PelmRemoteConfig.h"

namespace game {

void PelmDestroyOnFeatureEnabled::OnStart() {
    // A missing config keeps the object here too, so both variants stay in that case.
    if (_remoteConfig && _remoteConfig->IsFeatureEnabled(featureId)) engine::Destroy(&GetGameObject());
}

const bool PelmDestroyOnFeatureEnabled::_registered = [] {
    engine::RegisterComponent<PelmDestroyOnFeatureEnabled>("PelmDestroyOnFeatureEnabled")
        .Field("featureId", &PelmDestroyOnFeatureEnabled::featureId)
        .Inject(&PelmDestroyOnFeatureEnabled::_remoteConfig, "_remoteConfig");
    return true;
}();

}  // namespace game
