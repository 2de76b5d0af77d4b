/*
 * Keeps which cable and power-box skins are owned and selected, sells the next one and announces
 * the results. Ownership is just a count: the first that many ids of the unlock order are owned.
 * Both sorts share one set of routines, which work through a Kind holding pointers to that sort's
 * config lists and run-time fields. OnCreate reads the stored numbers, OnStart turns them into
 * skin configs and announces them, and later requests go through UnlockNext or Select, which both
 * call Refresh.
 */
#include "game/economy/SkinsController.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/economy/ui/SkinUnlockButton.h"
#include "game/economy/ui/SkinUnlockedWindow.h"
#include "game/economy/ui/SkinWidget.h"

namespace game {

namespace {
// Empty lists used when there is no config, so the list pointers in a Kind are never null and the
// shared code can loop over them unchecked.
const std::vector<SkinConfig*> kNoSkins;
const std::vector<int> kNoIds;
}  // namespace

// The last pointers lead to this controller's own fields, so a write through the Kind changes the
// controller at once. It is built anew for each call and must not outlive the controller.
SkinsController::Kind SkinsController::CableKind() {
    return {SkinType::Cable,
            "cable",
            _config ? &_config->cableSkins : &kNoSkins,
            _config ? &_config->cableSkinsUnlockOrder : &kNoIds,
            _config ? &_config->cableSkinPrices : &kNoIds,
            &_currentCableSkinId,
            &_currentCableSkin,
            &_unlockedCableSkinsAmount,
            kSelectedCableSkinKey,
            kUnlockedCableSkinsKey};
}

SkinsController::Kind SkinsController::PowerBoxKind() {
    return {SkinType::PowerBox,
            "power-box",
            _config ? &_config->powerBoxSkins : &kNoSkins,
            _config ? &_config->powerBoxSkinsUnlockOrder : &kNoIds,
            _config ? &_config->powerBoxSkinPrices : &kNoIds,
            &_currentPowerBoxSkinId,
            &_currentPowerBoxSkin,
            &_unlockedPowerBoxSkinsAmount,
            kSelectedPowerBoxSkinKey,
            kUnlockedPowerBoxSkinsKey};
}

void SkinsController::OnCreate() {
    ReadStored(CableKind());
    ReadStored(PowerBoxKind());
    SegmentsControllerEvents::SegmentsSpawned.Add(this, &SkinsController::OnSegmentsSpawned);
    SkinUnlockButton::SkinPurchaseRequested.Add(this, &SkinsController::OnSkinPurchaseRequested);
    SkinWidget::SkinSelectRequested.Add(this, &SkinsController::OnSkinSelectRequested);
    SkinUnlockedWindow::RequestImmidientSkinSelect.Add(this, &SkinsController::OnSkinSelectRequested);
}

void SkinsController::OnStart() {
    // Reading the store sets only the ids. Refresh finds the matching configs, so it has to run
    // before the two events below pass them on.
    RefreshCableSkins();
    RefreshPowerBoxesSkins();
    RequestSkinApply.Raise(_currentCableSkinId, _currentCableSkin);
    RequestSkinApply.Raise(_currentPowerBoxSkinId, _currentPowerBoxSkin);
}

// A damaged store must not take away the first skin or point past the unlock order, and a selection
// that names no owned skin shows the first skin of the order. Only the run-time values are corrected:
// the stored ones stay as they are until the player's next purchase or selection rewrites them.
void SkinsController::ReadStored(const Kind& kind) {
    const int orderSize = static_cast<int>(kind.unlockOrder->size());
    int amount = stored_keys::ReadInt(kind.unlockedKey, 1);
    if (amount < 1) {
        engine::Log::Warning("Stored \"" + std::string(kind.unlockedKey) + "\" is " + std::to_string(amount) +
                             "; the first " + std::string(kind.name) + " skin stays owned (count 1)");
        amount = 1;
    } else if (orderSize > 0 && amount > orderSize) {
        engine::Log::Warning("Stored \"" + std::string(kind.unlockedKey) + "\" is " + std::to_string(amount) +
                             ", past the " + std::to_string(orderSize) + " " + std::string(kind.name) +
                             " skins of the unlock order; counting " + std::to_string(orderSize));
        amount = orderSize;
    }
    *kind.unlockedAmount = amount;

    const int selected = stored_keys::ReadInt(kind.selectedKey, 0);
    *kind.currentId = selected;
    // IsOwned reads the unlocked count, so the corrected count has to be written before this test.
    // With an empty order, or a first entry that has no skin, there is nothing to fall back to and
    // the stored id stays.
    if (IsOwned(kind, selected) || orderSize == 0 || !FindSkin(kind, kind.unlockOrder->front())) return;
    const int fallback = kind.unlockOrder->front();
    // With no selection stored, falling back is normal and gives no warning.
    if (stored_keys::Has(kind.selectedKey))
        engine::Log::Warning("Stored \"" + std::string(kind.selectedKey) + "\" is " +
                             std::to_string(selected) + ", which is not an owned " + std::string(kind.name) +
                             " skin; showing " + std::string(kind.name) + " skin " +
                             std::to_string(fallback));
    *kind.currentId = fallback;
}

// Empty list entries are skipped, and if two skins share an id the first one is returned.
SkinConfig* SkinsController::FindSkin(const Kind& kind, int skinId) {
    for (SkinConfig* skin : *kind.skins)
        if (skin && skin->skinId == skinId) return skin;
    return nullptr;
}

// Owned: among the first (unlocked count) entries of the unlock order, and a skin of the kind.
bool SkinsController::IsOwned(const Kind& kind, int skinId) {
    const std::vector<int>& order = *kind.unlockOrder;
    // The cap keeps the end inside the list even if the count is larger. With order 3, 1, 2 and a
    // count of 2, skins 3 and 1 are owned and skin 2 is not.
    const auto end = order.begin() + std::min<std::size_t>(*kind.unlockedAmount, order.size());
    return std::find(order.begin(), end, skinId) != end && FindSkin(kind, skinId);
}

int SkinsController::Price(const std::vector<int>& prices, int unlockedAmount) {
    // The list is read cyclically: with one skin owned, the first purchase costs entry 1.
    if (prices.empty()) return 0;
    // With prices 0, 100, 200, owning one skin asks 100, owning two asks 200, and owning three
    // wraps round to 0.
    return prices[static_cast<std::size_t>(unlockedAmount) % prices.size()];
}

int SkinsController::GetCurrectCableSkinPrice() const {
    return _config ? Price(_config->cableSkinPrices, _unlockedCableSkinsAmount) : 0;
}

int SkinsController::GetCurrectPowerBoxSkinPrice() const {
    return _config ? Price(_config->powerBoxSkinPrices, _unlockedPowerBoxSkinsAmount) : 0;
}

// Rebuilds the unlocked flags from the count and the order: everything is locked first, then the
// owned ids are opened. Select relies on these flags, so each change of the count must be followed
// by this call.
void SkinsController::Refresh(const Kind& kind) {
    for (SkinConfig* skin : *kind.skins)
        if (skin) skin->SetUnlockedState(false);
    const std::vector<int>& order = *kind.unlockOrder;
    const std::size_t owned = std::min<std::size_t>(*kind.unlockedAmount, order.size());
    for (std::size_t i = 0; i < owned; ++i)
        for (SkinConfig* skin : *kind.skins)
            if (skin && skin->skinId == order[i]) skin->SetUnlockedState(true);
    // An id without a matching skin leaves the previous config in place instead of clearing it.
    if (SkinConfig* current = FindSkin(kind, *kind.currentId)) *kind.current = current;
    // The price announced is that of the next purchase, since it is looked up with the present
    // count.
    SkinCostChanged.Raise(Price(*kind.prices, *kind.unlockedAmount), kind.type);
}

void SkinsController::RefreshCableSkins() {
    Refresh(CableKind());
}
void SkinsController::RefreshPowerBoxesSkins() {
    Refresh(PowerBoxKind());
}

void SkinsController::UnlockNext(const Kind& kind) {
    const std::vector<int>& order = *kind.unlockOrder;
    // The shop offers no purchase past the end of the order (its price is 0 there); a call that still
    // comes takes no gold and unlocks nothing.
    if (*kind.unlockedAmount >= static_cast<int>(order.size())) {
        engine::Log::Warning("Every " + std::string(kind.name) +
                             " skin of the unlock order is owned already; "
                             "nothing to unlock");
        return;
    }
    // The payment is raised before the count grows; afterwards the lookup would give the price of
    // the following skin. GoldController answers it with SpendGold, which does not check the
    // balance.
    RequestPayment.Raise(Price(*kind.prices, *kind.unlockedAmount), kind.type);
    *kind.unlockedAmount = stored_keys::Incremented(*kind.unlockedAmount);
    stored_keys::SetInt(kind.unlockedKey, *kind.unlockedAmount);
    Refresh(kind);
    // The count has already grown, so the new skin sits at count - 1: with order 3, 1, 2 and a
    // count going from 1 to 2, index 1 gives skin 1. Unlocking does not select it.
    const int unlockedId = order[static_cast<std::size_t>(*kind.unlockedAmount - 1)];
    SkinUnlocked.Raise(unlockedId, FindSkin(kind, unlockedId));
}

void SkinsController::UnlockNextCableSkin() {
    UnlockNext(CableKind());
}
void SkinsController::UnlockNextPowerBoxSkin() {
    UnlockNext(PowerBoxKind());
}

void SkinsController::Select(const Kind& kind, int skinId) {
    SkinConfig* skin = FindSkin(kind, skinId);
    // An unknown or locked skin is ignored: no event is raised and nothing is stored.
    if (!skin || !skin->IsUnlocked()) return;
    *kind.currentId = skinId;
    // Refresh moves the current config to the new id, so it must run before the events, or they
    // would carry the new id with the old skin.
    Refresh(kind);
    SkinChanged.Raise(*kind.currentId, *kind.current);
    RequestSkinApply.Raise(*kind.currentId, *kind.current);
    stored_keys::SetInt(kind.selectedKey, *kind.currentId);
}

void SkinsController::SelectCableSkin(int skinId) {
    Select(CableKind(), skinId);
}
void SkinsController::SelectPowerBoxSkin(int skinId) {
    Select(PowerBoxKind(), skinId);
}

// Raises the same pair as OnStart for each new set of segments; neither the selection nor the
// store changes.
void SkinsController::OnSegmentsSpawned(const std::vector<SegmentView*>&) {
    if (!_currentCableSkin) return;
    RequestSkinApply.Raise(_currentCableSkinId, _currentCableSkin);
    RequestSkinApply.Raise(_currentPowerBoxSkinId, _currentPowerBoxSkin);
}

// The request names only the type. Which skin is bought follows from the unlock order, not from
// the sender.
void SkinsController::OnSkinPurchaseRequested(SkinType skinType) {
    if (skinType == SkinType::PowerBox) UnlockNextPowerBoxSkin();
    if (skinType == SkinType::Cable) UnlockNextCableSkin();
}

// Serves both the skin widgets and the unlocked window, so a skin picked right after its purchase
// passes the same ownership test.
void SkinsController::OnSkinSelectRequested(int skinId, SkinType skinType) {
    if (skinType == SkinType::PowerBox) SelectPowerBoxSkin(skinId);
    if (skinType == SkinType::Cable) SelectCableSkin(skinId);
}

// The initialiser runs the registration during static initialisation; the bool only gives it a
// place to run.
const bool SkinsController::_registered = [] {
    engine::RegisterComponent<SkinsController>("SkinsController")
        .Inject(&SkinsController::_config, "_config");
    return true;
}();

}  // namespace game
