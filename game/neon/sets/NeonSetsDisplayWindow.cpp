/*
 * Drives the Window around a displayed set from events of NeonSetsController and
 * CustomizeNeonController. A display start writes the set's name and opens the window; a display
 * end closes it and hides the bonus line. A claim switches the bonus line on beforehand, while
 * viewing a set does not. Customisation closes the window and reopens it when finished.
 */
#include "game/neon/sets/NeonSetsDisplayWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/config/GoldConfig.h"
#include "game/config/NeonSetsConfig.h"
#include "game/core/LocalText.h"
#include "game/core/Window.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/neon/customize/CustomizeNeonController.h"

namespace game {

void NeonSetsDisplayWindow::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    if (!_targetWindow)
        engine::Log::Error("NeonSetsDisplayWindow " + GetGameObject().Path() + ": no Window on its object");
    NeonSetsControllerEvents::NeonSetClaimed.Add(this, &NeonSetsDisplayWindow::OnNeonSetClaimed);
    NeonSetsControllerEvents::RequestNeonSetDisplayStart.Add(this,
                                                             &NeonSetsDisplayWindow::OnNeonSetDisplayStart);
    NeonSetsControllerEvents::RequestNeonSetDisplayEnd.Add(this, &NeonSetsDisplayWindow::OnNeonSetDisplayEnd);
    // The wrappers drop the view and the number these events carry, which the handlers do not
    // take.
    CustomizeNeonController::CustomizationStarted.Add(this,
                                                      [this](NeonView*, int) { OnCustomizationStarted(); });
    CustomizeNeonController::CustomizationFinished.Add(this,
                                                       [this](NeonView*, int) { OnCustomizationFinished(); });
}

void NeonSetsDisplayWindow::OnNeonSetClaimed(NeonSetConfig*) {
    if (!bonusRewardLabel) return;
    bonusRewardLabel->SetActive(true);
    if (engine::Label* label = bonusRewardLabel->GetComponent<engine::Label>()) {
        // With goldForNeonSetClaimed at 500 the text passed is "+500" and its argument "500";
        // without a gold config the amount is 0.
        const std::string amount = std::to_string(_goldConfig ? _goldConfig->goldForNeonSetClaimed : 0);
        ShowText(*label, "neonset.bonus", "+" + amount, {amount});
    }
}

void NeonSetsDisplayWindow::OnNeonSetDisplayStart(NeonSetConfig* neonSet) {
    if (neonSetNameLabel && neonSet)
        ShowText(*neonSetNameLabel, "neonset.collected", neonSet->setName + kCollectedSuffix,
                 {SetNameArgument(*neonSet)});
    if (Window* window = _targetWindow.Get()) window->Open();
}

void NeonSetsDisplayWindow::OnNeonSetDisplayEnd() {
    if (Window* window = _targetWindow.Get()) window->Close();
    // Hidden here rather than at the next display start, because the claim event comes before that
    // start and its line would be wiped.
    if (bonusRewardLabel) bonusRewardLabel->SetActive(false);
}

void NeonSetsDisplayWindow::OnCustomizationStarted() {
    // The bonus line is left as it is, so one that was on is still on when the window reopens.
    if (Window* window = _targetWindow.Get()) window->Close();
}

void NeonSetsDisplayWindow::OnCustomizationFinished() {
    if (Window* window = _targetWindow.Get()) window->Open();
}

const bool NeonSetsDisplayWindow::_registered = [] {
    engine::RegisterComponent<NeonSetsDisplayWindow>("NeonSetsDisplayWindow")
        .Field("neonSetNameLabel", &NeonSetsDisplayWindow::neonSetNameLabel)
        .Field("bonusRewardLabel", &NeonSetsDisplayWindow::bonusRewardLabel)
        .Inject(&NeonSetsDisplayWindow::_goldConfig, "_goldConfig");
    return true;
}();

}  // namespace game
