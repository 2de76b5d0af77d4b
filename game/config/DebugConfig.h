#pragma once
// The testers' panel: the A/B groups it can force and the green-screen look.
#include <string>
#include <vector>

#include "engine/container/Installer.h"
#include "engine/content/Asset.h"

namespace engine {
class MaterialAsset;
}

namespace game {

struct DebugABTestGroup {
    std::string groupName;     // what the tester reads
    std::string featuresList;  // what is stored as the override
};

class DebugConfig : public engine::Asset {
public:
    std::vector<DebugABTestGroup> debugABTestGroups;
    // Goes on the floor; its "_Color" also becomes the camera's background.
    engine::MaterialAsset* greenscreenMaterial = nullptr;
};

class DebugInstaller : public engine::ConfigInstaller<DebugConfig> {};

}  // namespace game
