#pragma once
// The build's version and the state of every feature ("v.0.1.0 - 1.0.1"), or the A/B group the
// testers forced ("OVERRIDEN: v.0.1.0 - Funnel B").
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Label;
}

namespace game {

class PelmRemoteConfig;

class PelmRemoteVersionLabel : public engine::Component {
public:
    PelmRemoteConfig* configFile = nullptr;  // set in the scene

    void OnCreate() override;

    std::string GenerateConfigString() const;

private:
    void OnABTestGroupOverriden(std::string groupName);

    engine::Ref<engine::Label> _label;

    static const bool _registered;
};

}  // namespace game
