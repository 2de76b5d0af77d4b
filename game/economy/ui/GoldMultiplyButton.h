#pragma once
// The stage result's multiply offer. Hidden until an offer is made; a click asks for the offer's
// advert and leaves the button shown (an advert not watched can be asked for again); the next stage's
// spawn hides it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class StageConfig;

class GoldMultiplyButton : public engine::Component {
public:
    static inline engine::Event<> MultiplyGoldRequested;

    void OnCreate() override;

    void OnButtonClicked() { MultiplyGoldRequested.Raise(); }
    void OnMultiplyGoldOfferReady(int /*offer*/) { SetShown(true); }
    void OnRequestStageSpawn(int /*stageId*/, StageConfig* /*stage*/) { SetShown(false); }

    bool IsShown() const { return _shown; }

private:
    void SetShown(bool shown);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _shown = false;

    static const bool _registered;
};

}  // namespace game
