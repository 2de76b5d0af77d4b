/*
 * Switches the shop between its cable and power-box tabs and opens it on request. Each tab is a
 * window of its own, and the two Show methods open one, close the other and move the mark.
 * SkinsShopButton raises a static event that SkinsWindow listens to from its creation, so neither
 * needs a reference to the other. Opening the shop this way picks no tab here.
 */
#include "game/economy/ui/SkinsWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCalls.h"
#include "game/core/Window.h"

namespace game {

void SkinsWindow::OnCreate() {
    // Only logged: each later use tests its own reference, so one missing tab does not stop the
    // other.
    if (!cablesSkinsLayout || !powerBoxesSkinsLayout)
        engine::Log::Error("SkinsWindow " + GetGameObject().Path() +
                           ": cablesSkinsLayout and powerBoxesSkinsLayout must both be set");
    SkinsShopButton::ShopOpenRequested.Add(this, &SkinsWindow::OnShopOpenRequested);
}

void SkinsWindow::ShowCableSkins() {
    if (cablesSkinsLayout) cablesSkinsLayout->Open();
    if (powerBoxesSkinsLayout) powerBoxesSkinsLayout->Close();
    MarkTabs(true);
}

void SkinsWindow::ShowPowerBoxesSkins() {
    if (cablesSkinsLayout) cablesSkinsLayout->Close();
    if (powerBoxesSkinsLayout) powerBoxesSkinsLayout->Open();
    MarkTabs(false);
}

void SkinsWindow::MarkTabs(bool cables) {
    if (cablesTabMark) cablesTabMark->SetActive(cables);
    // Both marks follow one flag, so they never show together after a switch.
    if (powerBoxesTabMark) powerBoxesTabMark->SetActive(!cables);
}

void SkinsWindow::OnShopOpenRequested() {
    Window* window = GetGameObject().GetComponent<Window>();
    // A request while the shop is already open does nothing, so the window is not opened twice.
    if (window && !window->IsOpened()) window->Open();
}

void SkinsShopButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("SkinsShopButton " + GetGameObject().Path() + ": no Button on its object");
}

const bool SkinsWindow::_registered = [] {
    engine::RegisterComponent<SkinsWindow>("SkinsWindow")
        .Field("cablesSkinsLayout", &SkinsWindow::cablesSkinsLayout)
        .Field("powerBoxesSkinsLayout", &SkinsWindow::powerBoxesSkinsLayout)
        .Field("cablesTabMark", &SkinsWindow::cablesTabMark)
        .Field("powerBoxesTabMark", &SkinsWindow::powerBoxesTabMark);
    // These names are how UI calls reach the tab methods, so they must stay in step with whatever
    // refers to them.
    engine::RegisterUiMethod<SkinsWindow>("SkinsWindow", "ShowCableSkins", &SkinsWindow::ShowCableSkins);
    engine::RegisterUiMethod<SkinsWindow>("SkinsWindow", "ShowPowerBoxesSkins",
                                          &SkinsWindow::ShowPowerBoxesSkins);
    return true;
}();

// The button is a component type of its own and needs a separate registration.
const bool SkinsShopButton::_registered = [] {
    engine::RegisterComponent<SkinsShopButton>("SkinsShopButton");
    return true;
}();

}  // namespace game
