/*
 * Shows one neon set and its progress. SetUp binds the widget to a set and gives the icons their
 * sign ids; Refresh then counts how many of those ids are unlocked and derives tints, buttons and
 * bar from that count and the set's claimed flag. SetUp has to come first, because Refresh finds
 * signs only through the ids stored in the icons. Presses change nothing here: they raise events
 * carrying the set, which NeonSetsController handles.
 */
#include "game/neon/sets/NeonSetWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCalls.h"
#include "game/config/NeonSetsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/LocalText.h"
#include "game/neon/sets/NeonSetIcon.h"

namespace game {

void NeonSetWidget::SetUp(NeonSetConfig* neonSet) {
    _assosiatedNeonSet = neonSet;
    if (!neonSet) return;
    if (nameLabel) {
        const std::string name = SetNameArgument(*neonSet);
        // A leading "@" marks a key rather than plain text: "@abc" goes to SetLocalized as "abc",
        // while "abc" is shown as a literal.
        if (name.starts_with("@"))
            nameLabel->SetLocalized(name.substr(1));
        else
            ShowLiteral(*nameLabel, name);
    }
    if (neonIcons.size() < neonSet->neonsInSet.size())
        engine::Log::Error("NeonSetWidget " + GetGameObject().Path() + ": set \"" + neonSet->setId +
                           "\" has " + std::to_string(neonSet->neonsInSet.size()) +
                           " signs but the widget only " + std::to_string(neonIcons.size()) + " icons");
    for (std::size_t i = 0; i < neonSet->neonsInSet.size() && i < neonIcons.size(); ++i) {
        const NeonConfig* neon = neonSet->neonsInSet[i];
        if (neonIcons[i] && neon) neonIcons[i]->SetUp(neon->id, neon->collectionSprite);
    }
}

void NeonSetWidget::Refresh(const std::map<std::string, bool>& collectionData) {
    const bool claimed = _assosiatedNeonSet && _assosiatedNeonSet->claimed;
    if (lockedState) lockedState->SetActive(!claimed);
    if (claimedState) claimedState->SetActive(claimed);

    _unlockedNeonsInSet = 0;
    for (const engine::Ref<NeonSetIcon>& ref : neonIcons) {
        NeonSetIcon* icon = ref.Get();
        if (!icon) continue;
        const auto it = collectionData.find(icon->GetAssosiatedNeonId());
        // An id the collection does not hold counts as locked, the same as one stored as false.
        const bool unlocked = it != collectionData.end() && it->second;
        if (unlocked) ++_unlockedNeonsInSet;
        icon->Refresh(unlocked, claimed);
    }

    const int icons = static_cast<int>(neonIcons.size());
    // Measured against icon slots, not the set's sign list. A null slot is skipped by the count
    // but is still part of the total, so one left in neonIcons keeps the set from completing.
    const bool complete = _unlockedNeonsInSet == icons;
    if (claimButton) claimButton->SetActive(complete && !claimed);
    if (progressBar) progressBar->SetActive(!complete);
    // Raised on every refresh while the claim is open, not just once, so listeners must bear
    // repeats.
    if (complete && !claimed) NeonSetReadyToClaim.Raise();

    if (progressBarFill) {
        const float t =
            icons > 0 ? static_cast<float>(_unlockedNeonsInSet) / static_cast<float>(icons) : 0.0f;
        // Linear between the two widths: with 115 and 1125, 3 of 5 icons give t = 0.6 and 115 +
        // 1010 * 0.6 = 721. With nothing unlocked the bar still keeps 115.
        progressBarFill->SetWidth(_progressBarSizeMin + (_progressBarSizeMax - _progressBarSizeMin) * t);
    }
}

void NeonSetWidget::OnClaimButtonPressed() {
    RequestNeonSetClaim.Raise(_assosiatedNeonSet);
}

void NeonSetWidget::OnViewButtonPressed() {
    RequestNeonSetView.Raise(_assosiatedNeonSet);
}

const bool NeonSetWidget::_registered = [] {
    engine::RegisterComponent<NeonSetWidget>("NeonSetWidget")
        .Field("nameLabel", &NeonSetWidget::nameLabel)
        .Field("lockedState", &NeonSetWidget::lockedState)
        .Field("claimedState", &NeonSetWidget::claimedState)
        .Field("progressBar", &NeonSetWidget::progressBar)
        .Field("claimButton", &NeonSetWidget::claimButton)
        .Field("progressBarFill", &NeonSetWidget::progressBarFill)
        .Field("neonIcons", &NeonSetWidget::neonIcons);
    engine::RegisterUiMethod<NeonSetWidget>("NeonSetWidget", "OnClaimButtonPressed",
                                            &NeonSetWidget::OnClaimButtonPressed);
    engine::RegisterUiMethod<NeonSetWidget>("NeonSetWidget", "OnViewButtonPressed",
                                            &NeonSetWidget::OnViewButtonPressed);
    return true;
}();

}  // namespace game
