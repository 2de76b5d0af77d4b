/*
 * Builds the list of set widgets from the injected config and from then on works by reacting to
 * events. OnCreate spawns and lays out the widgets and subscribes last, so the handlers find
 * _spawnedWidgets already filled. A collection change hands the same map first to the widgets and
 * then to a count over the config, which drives the overall bar and its label. The display and
 * button events act on the Window found above this object and do nothing if there is none.
 */
#include "game/neon/sets/NeonSetsWindow.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/NeonSetsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/Window.h"
#include "game/core/events/NeonSetsButtonEvents.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/neon/sets/NeonSetWidget.h"

namespace game {

void NeonSetsWindow::OnCreate() {
    _parentWindow = GetGameObject().GetComponentInParent<Window>(true);
    if (!_parentWindow)
        engine::Log::Error("NeonSetsWindow " + GetGameObject().Path() + ": no Window above it");
    if (_config) {
        for (NeonSetConfig* set : _config->neonSets) {
            if (!set) continue;
            // A set reaches _spawnedWidgets only if its template could be created and carries a
            // NeonSetWidget. A failed set is skipped and the rest still load, so positions in that
            // list need not match positions in neonSets.
            engine::GameObject* object = engine::Instantiate(set->uiWidget.path, neonSetsContainer.Get());
            NeonSetWidget* widget = object ? object->GetComponent<NeonSetWidget>() : nullptr;
            if (!widget) {
                if (object) {
                    engine::Log::Error("NeonSetsWindow: widget template \"" + set->uiWidget.path +
                                       "\" of set \"" + set->setId + "\" has no NeonSetWidget at its root");
                    engine::Destroy(object);
                }
                continue;
            }
            widget->SetUp(set);
            _spawnedWidgets.emplace_back(widget);
        }
    }
    // The list stands in place before the interface's first pass (touches and checks may come first).
    if (neonSetsContainer) {
        const engine::GameObject& container = neonSetsContainer->GetGameObject();
        if (const auto* rect = container.GetComponent<engine::RectTransform>())
            for (engine::LayoutGroup* layout : container.GetComponents<engine::LayoutGroup>())
                layout->Arrange(rect->LocalRect());
    }
    NeonSetsControllerEvents::UnlockedNeonsChanged.Add(this, &NeonSetsWindow::OnUnlockedNeonsChanged);
    NeonSetsControllerEvents::RequestNeonSetDisplayStart.Add(this, &NeonSetsWindow::OnNeonSetDisplayStart);
    NeonSetsControllerEvents::RequestNeonSetDisplayEnd.Add(this, &NeonSetsWindow::OnNeonSetDisplayEnd);
    NeonSetsButtonEvents::RequestNeonSetsOpen.Add(this, &NeonSetsWindow::OnNeonSetsOpenRequested);
}

void NeonSetsWindow::OnUnlockedNeonsChanged(std::map<std::string, bool>& collection) {
    for (const engine::Ref<NeonSetWidget>& widget : _spawnedWidgets)
        if (NeonSetWidget* w = widget.Get()) w->Refresh(collection);
    // The overall bar and its label count the lit signs of every set.
    int lit = 0, signs = 0;
    if (_config)
        for (const NeonSetConfig* set : _config->neonSets)
            for (const NeonConfig* neon : set ? set->neonsInSet : std::vector<NeonConfig*>{}) {
                // A null entry counts towards the total but can never be lit, and a sign listed in
                // two sets counts twice. The lookup uses find because operator[] would insert
                // missing ids into the caller's map.
                ++signs;
                auto it = neon ? collection.find(neon->id) : collection.end();
                if (it != collection.end() && it->second) ++lit;
            }
    // The guard avoids a division by zero when there are no signs. With 3 of 12 signs lit the fill
    // is 0.25 and the width becomes 130 + 520 * 0.25 = 260.
    const float fill = signs > 0 ? static_cast<float>(lit) / static_cast<float>(signs) : 0.0f;
    if (progressBar)
        progressBar->SetWidth(_progressBarSizeMin + (_progressBarSizeMax - _progressBarSizeMin) * fill);
    if (progressBarLabel) progressBarLabel->text = std::to_string(lit) + "/" + std::to_string(signs);
}

void NeonSetsWindow::OnNeonSetDisplayStart(NeonSetConfig*) {
    if (Window* window = _parentWindow.Get()) window->Close();
}

// Opens the window without checking whether it was open before the display began.
void NeonSetsWindow::OnNeonSetDisplayEnd() {
    if (Window* window = _parentWindow.Get()) window->Open();
}

void NeonSetsWindow::OnNeonSetsOpenRequested() {
    if (Window* window = _parentWindow.Get()) window->Open();
}

const bool NeonSetsWindow::_registered = [] {
    engine::RegisterComponent<NeonSetsWindow>("NeonSetsWindow")
        .Field("neonSetsContainer", &NeonSetsWindow::neonSetsContainer)
        .Field("progressBar", &NeonSetsWindow::progressBar)
        .Field("progressBarLabel", &NeonSetsWindow::progressBarLabel)
        .Inject(&NeonSetsWindow::_config, "_config");
    return true;
}();

}  // namespace game
