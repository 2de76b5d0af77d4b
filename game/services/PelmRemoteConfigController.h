#pragma once
// Brings the feature table up to date from the advertising service's remote values: it polls once a
// second until the service reports its fetch complete, or gives up after four seconds and applies
// the table with the authored states as defaults. Each feature's id is its remote key.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

class PelmRemoteConfig;

class PelmRemoteConfigController : public engine::Component {
public:
    // True when the remote values were applied, false when the time-out applied the defaults.
    static inline engine::Event<bool> RemoteConfigLoaded;

    PelmRemoteConfig* remoteConfigFile = nullptr;  // set in the scene

    void OnStart() override;

    void OnRemoteConfigReady(bool isReady);
    void ApplyRemoteConfiguration();
    // The remote value of `key` read as a boolean, or `defaultVal`.
    bool GetBool(const std::string& key, bool defaultVal);
    bool IsResolved() const { return _resolved; }

private:
    engine::Routine TimeoutRoutine(float remainingSeconds);

    const float _timeoutInSeconds = 4.0f;
    bool _resolved = false;

    static const bool _registered;
};

}  // namespace game
