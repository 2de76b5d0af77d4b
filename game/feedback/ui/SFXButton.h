#pragma once
// Put on any button that should click audibly: each click asks for one tap sound, positive before
// negative before purchase; a button with none of the three flags stays silent.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class SFXButton : public engine::Component {
public:
    static inline engine::Event<> RequestPositiveSoundEffect;
    static inline engine::Event<> RequestNegativeSoundEffect;
    static inline engine::Event<> RequestPurchaseSoundEffect;

    bool isPositive = true;
    bool isNegative = false;
    bool isPurchase = false;

    void OnCreate() override;
    void OnButtonClicked();

private:
    engine::Ref<engine::Button> _buttonCached;

    static const bool _registered;
};

}  // namespace game
