/*
 * Ties the active state of a scroll view to the opened and closed events of the Window on the same
 * object. The view is switched off at creation and then follows those two events.
 */
#include "game/debug/ScriptableInspectorWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Window.h"

namespace game {

void ScriptableInspectorWindow::OnCreate() {
    _window = GetGameObject().GetComponent<Window>();
    // Hidden before subscribing, so the view starts inactive whatever the scene saved; without a
    // Window no event here would show it again.
    if (scrollView) scrollView->SetActive(false);
    if (Window* window = _window.Get()) {
        window->Opened.Add(this, &ScriptableInspectorWindow::OnWindowOpened);
        window->Closed.Add(this, &ScriptableInspectorWindow::OnWindowClosed);
    } else {
        engine::Log::Error("ScriptableInspectorWindow " + GetGameObject().Path() +
                           ": no Window on its object");
    }
}

void ScriptableInspectorWindow::OnWindowOpened() {
    if (scrollView) scrollView->SetActive(true);
}

void ScriptableInspectorWindow::OnWindowClosed() {
    if (scrollView) scrollView->SetActive(false);
}

const bool ScriptableInspectorWindow::_registered = [] {
    engine::RegisterComponent<ScriptableInspectorWindow>("ScriptableInspectorWindow")
        .Field("scrollView", &ScriptableInspectorWindow::scrollView);
    return true;
}();

}  // namespace game
