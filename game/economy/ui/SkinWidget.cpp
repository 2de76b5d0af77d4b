/*
 * Holds one skin's id and kind and presents it through three state objects and two icons. The
 * owner calls SetUp first to give it an identity, may then replace the sprite through ShowPicture,
 * and calls RefreshState whenever ownership or selection changes. The widget decides neither of
 * these itself: a press only raises a request with its id and kind.
 */
#include "game/economy/ui/SkinWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void SkinWidget::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("SkinWidget " + GetGameObject().Path() + ": no Button on its object");
}

void SkinWidget::SetUp(int skinId, SkinRarity rarity, const std::string& skinSprite, SkinType skinType) {
    _skinId = skinId;
    _skinType = skinType;
    // Both icons get the same sprite, so switching between the owned and selected looks keeps the
    // picture.
    for (engine::Image* icon : {unlockedCableIcon.Get(), selectedCableIcon.Get()})
        if (icon) icon->sprite = skinSprite;
    for (std::size_t i = 0; i < raritiyIcons.size(); ++i)
        if (raritiyIcons[i]) raritiyIcons[i]->SetActive(static_cast<int>(i) == static_cast<int>(rarity));
}

// Call this after SetUp, which would put the shop sprite back but leave the icons white.
void SkinWidget::ShowPicture(const std::string& sprite) {
    for (engine::Image* icon : {unlockedCableIcon.Get(), selectedCableIcon.Get()}) {
        if (!icon) continue;
        icon->sprite = sprite;
        icon->color = engine::Color::White();
    }
}

void SkinWidget::RefreshState(bool unlocked, bool selected) {
    // Owned and selected shows the selected look, owned alone the unlocked look, and neither the
    // locked look.
    if (selectedState) selectedState->SetActive(unlocked && selected);
    if (unlockedState) unlockedState->SetActive(unlocked && !selected);
    // A selected entry that is not owned (a damaged store) shows none of the three looks.
    if (lockedState) lockedState->SetActive(!unlocked && !selected);
    // The selected entry is not pressable, as pressing it would only request the same skin again.
    if (engine::Button* button = _button.Get()) button->interactable = unlocked && !selected;
}

const bool SkinWidget::_registered = [] {
    engine::RegisterComponent<SkinWidget>("SkinWidget")
        .Field("lockedState", &SkinWidget::lockedState)
        .Field("unlockedState", &SkinWidget::unlockedState)
        .Field("selectedState", &SkinWidget::selectedState)
        .Field("unlockedCableIcon", &SkinWidget::unlockedCableIcon)
        .Field("selectedCableIcon", &SkinWidget::selectedCableIcon)
        .Field("raritiyIcons", &SkinWidget::raritiyIcons);
    return true;
}();

}  // namespace game
