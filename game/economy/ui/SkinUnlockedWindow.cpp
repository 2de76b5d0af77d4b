/*
 * Fills a reveal window from the unlock event and opens it, then turns a press of its select
 * button into a selection request. The unlock handler stores the skin's id and kind, and the
 * select handler sends exactly those, so the request always concerns the skin last revealed. A
 * missing window, animator or icon skips only its own step.
 */
#include "game/economy/ui/SkinUnlockedWindow.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteBakes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCalls.h"
#include "game/core/Window.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/economy/ui/SkinPreview.h"

namespace game {

void SkinUnlockedWindow::OnCreate() {
    engine::GameObject& self = GetGameObject();
    _window = self.GetComponent<Window>();
    if (!_window) engine::Log::Error("SkinUnlockedWindow " + self.Path() + ": no Window on its object");
    _animator = self.GetComponentInChildren<engine::Animator>(true);
    SkinsControllerEvents::SkinUnlocked.Add(this, &SkinUnlockedWindow::OnSkinUnlocked);
}

void SkinUnlockedWindow::OnSkinUnlocked(int skinId, SkinConfig* skinConfig) {
    if (!skinConfig) {
        // The unlock order names an id no skin of the kind has: nothing to show or select.
        engine::Log::Warning("SkinUnlockedWindow " + GetGameObject().Path() + ": skin " +
                             std::to_string(skinId) +
                             " was unlocked but no skin has that id; nothing to reveal");
        return;
    }
    _unlockedSkinId = skinId;
    _currentlyViewedSkins = skinConfig->type;
    // The rarity's number is the index of the object to show: rarity 1 activates element 1 and
    // deactivates the others. Empty slots are skipped, and a rarity past the end of the list
    // leaves all of them inactive.
    for (std::size_t i = 0; i < rarityVariations.size(); ++i)
        if (rarityVariations[i])
            rarityVariations[i]->SetActive(static_cast<int>(i) == static_cast<int>(skinConfig->rarity));
    if (cableIcon) {
        // The shop's picture of the skin when it has one, else the skin's sprite in the icon's tint.
        const std::string picture = SkinPreviewSprite(skinConfig->type, skinId);
        // Only pictures already requested are used; this window never requests one itself.
        const bool rendered = !picture.empty() && engine::SpriteBakes::WasRequested(picture);
        // Remember the tint before the first overwrite. Read again on a later unlock, the colour
        // could be the white set below, and a plain sprite would lose its tint.
        if (!_iconTintKnown) {
            _iconTint = cableIcon->color;
            _iconTintKnown = true;
        }
        cableIcon->sprite = rendered ? picture : skinConfig->shopSprite;
        cableIcon->color = rendered ? engine::Color::White() : _iconTint;
    }
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Reveal");
    // Opened last, so the window already holds the new skin when it appears.
    if (Window* window = _window.Get()) window->Open();
}

void SkinUnlockedWindow::OnSelectButtonPressed() {
    RequestImmidientSkinSelect.Raise(_unlockedSkinId, _currentlyViewedSkins);
    if (Window* window = _window.Get()) window->Close();
}

const bool SkinUnlockedWindow::_registered = [] {
    engine::RegisterComponent<SkinUnlockedWindow>("SkinUnlockedWindow")
        .Field("rarityVariations", &SkinUnlockedWindow::rarityVariations)
        .Field("cableIcon", &SkinUnlockedWindow::cableIcon);
    // Makes the handler reachable by name for UI calls; nothing in this class calls it.
    engine::RegisterUiMethod<SkinUnlockedWindow>("SkinUnlockedWindow", "OnSelectButtonPressed",
                                                 &SkinUnlockedWindow::OnSelectButtonPressed);
    return true;
}();

}  // namespace game
