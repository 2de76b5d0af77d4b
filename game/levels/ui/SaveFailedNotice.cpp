/*
 * Polls the settings store each frame and shows or hides a text strip to match. The text is set
 * once at creation; afterwards only the group's alpha changes, and only when the wanted state
 * differs from `_showing`.
 */
#include "game/levels/ui/SaveFailedNotice.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/core/LocalText.h"

namespace game {

void SaveFailedNotice::OnCreate() {
    _group = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!_group)
        engine::Log::Error("SaveFailedNotice " + GetGameObject().Path() + ": no CanvasGroup on its object");
    _label = GetGameObject().GetComponentInChildren<engine::Label>(true);
    if (engine::Label* label = _label.Get()) ShowText(*label, kTextKey, kFallbackText);
    // Brings the group in line with `_showing` whatever alpha it was authored with, since OnUpdate
    // acts only on a change. The OnUpdate call after it then shows a failure that already exists.
    Show(false);
    OnUpdate();
}

void SaveFailedNotice::OnUpdate() {
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    // With no store there is nothing to report, so the strip stays hidden.
    const bool wanted = settings && settings->CannotSave();
    if (wanted != _showing) Show(wanted);
}

void SaveFailedNotice::Show(bool showing) {
    _showing = showing;
    engine::CanvasGroup* group = _group.Get();
    if (!group) return;
    // Seen, never in the way: touches go through to the board and the windows under it.
    group->alpha = showing ? 1.0f : 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
}

const bool SaveFailedNotice::_registered = [] {
    engine::RegisterComponent<SaveFailedNotice>("SaveFailedNotice");
    return true;
}();

}  // namespace game
