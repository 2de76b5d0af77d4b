#pragma once
// Binds the tutorial texts' stage limit.
#include "engine/container/Installer.h"
#include "game/config/TutorialConfig.h"

namespace game {

class TutorialInstaller : public engine::ConfigInstaller<TutorialConfig> {};

}  // namespace game
