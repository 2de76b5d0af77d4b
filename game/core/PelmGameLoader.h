#pragma once
// The loader scene's one component: it loads the game scene at once, waiting for nothing.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class PelmGameLoader : public engine::Component {
public:
    std::string sceneNameToLoad = "Main";

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
