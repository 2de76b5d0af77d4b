/*
 * Connects a window's legal buttons, and single link buttons, to what they open.
 * PrivacySettingsManager hides the settings button at creation and sends presses on the other two
 * through OpenBrowser, which picks the publisher screen by comparing pointers. OpenUrlButton is
 * independent of it and hands its own address to the application.
 */
#include "game/services/PrivacySettingsManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Window.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void PrivacySettingsManager::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    if (Window* window = _targetWindow.Get()) {
        // Nothing to do on them yet; kept so the window's life is followed like the other screens'.
        window->Opened.Add(this, [] {});
        window->Closed.Add(this, [] {});
    }
    if (engine::Button* settings = btnPrivacySettings.Get()) settings->GetGameObject().SetActive(false);
    // Each handler remembers its own button, so OpenBrowser can tell the two apart; a slot left
    // unset is skipped.
    for (engine::Button* button : {btnPrivacyPolicy.Get(), btnTermsOfUse.Get()})
        if (button) button->OnClick.Add(this, [this, button] { OpenBrowser(button); });
}

void PrivacySettingsManager::OpenBrowser(const engine::Button* button) {
    // Needed before the comparisons: a null button would equal an unset slot and open its screen.
    if (!button) return;
    if (button == btnPrivacyPolicy.Get())
        PublisherBridge::Current().ShowPrivacyPolicy();
    else if (button == btnTermsOfUse.Get())
        PublisherBridge::Current().ShowUserAgreement();
}

void OpenUrlButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { engine::Application::OpenURL(url); });
    else
        engine::Log::Error("OpenUrlButton " + GetGameObject().Path() + ": no Button on its object");
}

const bool PrivacySettingsManager::_registered = [] {
    engine::RegisterComponent<PrivacySettingsManager>("PrivacySettingsManager")
        .Field("btnPrivacyPolicy", &PrivacySettingsManager::btnPrivacyPolicy)
        .Field("btnTermsOfUse", &PrivacySettingsManager::btnTermsOfUse)
        .Field("btnPrivacySettings", &PrivacySettingsManager::btnPrivacySettings);
    return true;
}();

const bool OpenUrlButton::_registered = [] {
    engine::RegisterComponent<OpenUrlButton>("OpenUrlButton").Field("url", &OpenUrlButton::url);
    return true;
}();

}  // namespace game
