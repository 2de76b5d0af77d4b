#pragma once
// The power input of a machine: it watches the colour connector beneath it, which the player feeds
// through cables and sockets. Any colour but the empty one means powered; every colour report is
// passed on, also when the powered state did not change.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorConfig;
class ElectroColorConnector;

class PoweredObstacleConnector : public engine::Component {
public:
    engine::Event<bool, ElectroColorConfig*> PoweredChanged;

    void OnCreate() override;

    void OnColorChanged(ElectroColorConfig* color);

    bool IsPowered() const { return _powered; }
    ElectroColorConnector* GetBaseConnector() const { return _baseConnector.Get(); }

private:
    engine::Ref<ElectroColorConnector> _baseConnector;
    bool _powered = false;

    static const bool _registered;
};

}  // namespace game
