#pragma once
// The little feed cable of a machine, painted in whatever colour reaches the machine's power input
// (the empty colour included).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
}

namespace game {

class ElectroColorConfig;
class PoweredObstacleConnector;

class PoweredObstacleConnectorCable : public engine::Component {
public:
    void OnCreate() override;

    void OnPoweredChanged(bool powered, ElectroColorConfig* color);

private:
    engine::Ref<PoweredObstacleConnector> _assosiatedConnector;
    engine::Ref<engine::Renderer> _renderer;

    static const bool _registered;
};

}  // namespace game
