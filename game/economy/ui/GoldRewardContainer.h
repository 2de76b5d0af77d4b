#pragma once
// The stage result's gold reward: seen after a won stage, invisible after a lost one. Only the opacity
// of its interface group changes, so whatever it holds keeps its own input settings.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class GoldRewardContainer : public engine::Component {
public:
    void OnCreate() override;

    void OnStageFinished(int stageId, bool success);

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    static const bool _registered;
};

}  // namespace game
