#pragma once
// An on/off button of the settings window: the button on its own object, and an icon that shows
// `activeSprite` while the setting is on and `inactiveSprite` while it is off.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class IconToggle : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::string activeSprite;
    std::string inactiveSprite;

    void OnCreate() override;

    virtual void OnButtonClicked() = 0;

    bool CurrentlyActive() const { return _currentlyActive; }
    engine::Button* GetButton() const { return _button.Get(); }

protected:
    // Remembers the state and shows its sprite.
    void ShowState(bool active);

    bool _currentlyActive = true;

private:
    engine::Ref<engine::Button> _button;
};

}  // namespace game
