#pragma once
// Binds the camera's poses and rates.
#include "engine/container/Installer.h"
#include "game/config/CameraConfig.h"

namespace game {

class CameraInstaller : public engine::ConfigInstaller<CameraConfig> {};

}  // namespace game
