#pragma once
// The legal buttons of a window: privacy policy and terms of use open the publisher's own screens; the
// privacy-settings button is never shown (the publisher's consent flow covers it).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class Window;

class PrivacySettingsManager : public engine::Component {
public:
    engine::Ref<engine::Button> btnPrivacyPolicy;
    engine::Ref<engine::Button> btnTermsOfUse;
    engine::Ref<engine::Button> btnPrivacySettings;

    void OnCreate() override;

    void OpenBrowser(const engine::Button* button);

private:
    engine::Ref<Window> _targetWindow;
    static const bool _registered;
};

// A button that opens a web address in the system browser.
class OpenUrlButton : public engine::Component {
public:
    std::string url;

    void OnCreate() override;

private:
    engine::Ref<engine::Button> _button;
    static const bool _registered;
};

}  // namespace game
