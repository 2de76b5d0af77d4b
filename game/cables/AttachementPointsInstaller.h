#pragma once
// Binds the socket tuning for the points, their movers and the socket controller.
#include "engine/container/Installer.h"
#include "game/config/AttachementPointsConfig.h"

namespace game {

class AttachementPointsInstaller : public engine::ConfigInstaller<AttachementPointsConfig> {};

}  // namespace game
