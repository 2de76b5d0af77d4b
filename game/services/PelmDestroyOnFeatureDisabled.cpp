/*
 * Asks the remote config about one feature when the component starts and destroys the whole object
 * if the answer is off.
 */
#include "game/services/PelmDestroyOnFeatureDisabled.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/config/PelmRemoteConfig.h"

namespace game {

void PelmDestroyOnFeatureDisabled::OnStart() {
    // Without a config the object stays. The answer is taken once, so a later change of the
    // feature has no effect here.
    if (_remoteConfig && !_remoteConfig->IsFeatureEnabled(featureId)) engine::Destroy(&GetGameObject());
}

const bool PelmDestroyOnFeatureDisabled::_registered = [] {
    engine::RegisterComponent<PelmDestroyOnFeatureDisabled>("PelmDestroyOnFeatureDisabled")
        .Field("featureId", &PelmDestroyOnFeatureDisabled::featureId)
        .Inject(&PelmDestroyOnFeatureDisabled::_remoteConfig, "_remoteConfig");
    return true;
}();

}  // namespace game
