#include "game/neon/sets/NeonSetsDisplayWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/config/NeonSetsConfig.h"
#include "game/levels/ui/Window.h"
#include "game/neon/customize/CustomizeNeonController.h"
#include "game/neon/sets/NeonSetsController.h"

namespace game {

void NeonSetsDisplayWindow::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    if (!_targetWindow)
        engine::Log::Error("NeonSetsDisplayWindow " + GetGameObject().Path() + ": no Window on its object");
    NeonSetsController::NeonSetClaimed.Add(this, &NeonSetsDisplayWindow::OnNeonSetClaimed);
    NeonSetsController::RequestNeonSetDisplayStart.Add(this, &NeonSetsDisplayWindow::OnNeonSetDisplayStart);
    NeonSetsController::RequestNeonSetDisplayEnd.Add(this, &NeonSetsDisplayWindow::OnNeonSetDisplayEnd);
    CustomizeNeonController::CustomizationStarted.Add(this, [this](NeonView*, int) { OnCustomizationStarted(); });
    CustomizeNeonController::CustomizationFinished.Add(this, [this](NeonView*, int) { OnCustomizationFinished(); });
}

void NeonSetsDisplayWindow::OnDestroy() {
    LeaveAllEvents();
    CustomizeNeonController::CustomizationStarted.RemoveObject(this);
    CustomizeNeonController::CustomizationFinished.RemoveObject(this);
}

void NeonSetsDisplayWindow::OnNeonSetClaimed(NeonSetConfig*) {
    if (bonusRewardLabel) bonusRewardLabel->SetActive(true);
}

void NeonSetsDisplayWindow::OnNeonSetDisplayStart(NeonSetConfig* neonSet) {
    if (neonSetNameLabel && neonSet) neonSetNameLabel->text = neonSet->setName + kCollectedSuffix;
    if (Window* window = _targetWindow.Get()) window->Open();
}

void NeonSetsDisplayWindow::OnNeonSetDisplayEnd() {
    if (Window* window = _targetWindow.Get()) window->Close();
    if (bonusRewardLabel) bonusRewardLabel->SetActive(false);
}

void NeonSetsDisplayWindow::OnCustomizationStarted() {
    if (Window* window = _targetWindow.Get()) window->Close();
}

void NeonSetsDisplayWindow::OnCustomizationFinished() {
    if (Window* window = _targetWindow.Get()) window->Open();
}

const bool NeonSetsDisplayWindow::_registered = [] {
    engine::RegisterComponent<NeonSetsDisplayWindow>("NeonSetsDisplayWindow")
        .Field("neonSetNameLabel", &NeonSetsDisplayWindow::neonSetNameLabel)
        .Field("bonusRewardLabel", &NeonSetsDisplayWindow::bonusRewardLabel);
    return true;
}();

}  // namespace game
