#pragma once
// Moves on: to the next stage (type Stage, in the stage result) or to the next segment (type Segment,
// in the segment result). Clicks are refused for InteractiveTimer seconds after its window opens, so a
// tap meant for the previous screen does not go through.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class Window;

enum class ContinueButtonTypeEnum { Stage = 0, Segment = 1 };

class ContinueButton : public engine::Component {
public:
    static inline engine::Event<> RequestNextSegment;
    static inline engine::Event<> RequestNextStage;

    ContinueButtonTypeEnum ContinueButtonType = ContinueButtonTypeEnum::Stage;
    bool _isSuccess = false;  // continues after a won stage: opens the "level_win" advert
    float InteractiveTimer = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;

    void OnButtonClicked();
    bool AcceptsClicks() const { return _interactiveTimer <= 0.0f; }

private:
    void OnWindowOpened() { _interactiveTimer = InteractiveTimer; }

    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;
    float _interactiveTimer = 1.0f;

    static const bool _registered;
};

}  // namespace game
