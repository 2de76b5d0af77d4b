/*
 * Decides when a gift of gold is due and moves it from offer to claim or dismissal, talking to the
 * rest of the game through events. A won stage far enough from the last used gift raises the ready
 * event; opening and asking for the advert only announce the amount. Approval or dismissal uses
 * the gift up through ProgressToNextGift, which advances and stores both counters. The amount is
 * worked out from the opened count each time, so it stays the same until then.
 */
#include "game/economy/GiftController.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/GiftConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/core/events/GiftReadyButtonEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/ui/GiftClaimWindow.h"
#include "game/services/RewardOffers.h"

namespace game {

void GiftController::OnCreate() {
    // The default of -1 stands for the stage before index 0, so the first gap is counted from the
    // start of the game.
    _lastClaimedStageId = ReadStored(kClaimStageKey, -1, -1);
    _openedGiftsAmount = ReadStored(kOpenedGiftsKey, 0, 0);
    StagesControllerEvents::StageFinished.Add(this, &GiftController::OnStageFinished);
    GiftReadyButtonEvents::OpenGiftRequested.Add(this, &GiftController::OnOpenGiftRequested);
    GiftClaimWindow::GiftClaimRequested.Add(this, &GiftController::OnGiftClaimRequested);
    AdsControllerEvents::GiftOfGoldForAdApproved.Add(this, &GiftController::OnGiftOfGoldForAdApproved);
    GiftClaimWindow::GiftMissRequested.Add(this, &GiftController::OnGiftMissRequested);
}

// A value below `least` cannot come from this controller: it is reported once, kept aside and
// replaced by the default.
int GiftController::ReadStored(std::string_view key, int defaultValue, int least) {
    return stored_keys::ReadInt(key, defaultValue, least);
}

int GiftController::GetGoldAmountInCurrentGift() const {
    // The empty check also keeps the list size given to Wrapped above zero.
    if (!_config || _config->goldRewards.empty()) return 0;
    const auto count = static_cast<int>(_config->goldRewards.size());
    return _config->goldRewards[stored_keys::Wrapped(_openedGiftsAmount, static_cast<std::size_t>(count))];
}

// Call it after raising the event that reports the amount, since it moves the count that
// GetGoldAmountInCurrentGift reads.
void GiftController::ProgressToNextGift() {
    _openedGiftsAmount = stored_keys::Incremented(_openedGiftsAmount);
    stored_keys::SetInt(kOpenedGiftsKey, _openedGiftsAmount);
    _lastClaimedStageId = _currentStageId;
    stored_keys::SetInt(kClaimStageKey, _lastClaimedStageId);
}

void GiftController::OnStageFinished(int stageId, bool success) {
    const int interval = _config ? _config->stagesInterval : 0;
    // With interval 3 and no gift used, the limit is -1 + 3 = 2, so winning stage index 2 offers
    // one; if that is used, the next comes at index 5 or later. The sum is made in long long so
    // that a large interval cannot overflow int.
    if (!success || static_cast<long long>(stageId) < static_cast<long long>(_lastClaimedStageId) + interval)
        return;
    // Kept apart from the last claimed stage, which changes only when the gift is used; an ignored
    // offer therefore does not push back the next one.
    _currentStageId = stageId;
    GiftOfGoldReady.Raise(GetGoldAmountInCurrentGift());
}

void GiftController::OnOpenGiftRequested() {
    GiftOfGoldOpened.Raise(GetGoldAmountInCurrentGift());
}

void GiftController::OnGiftClaimRequested() {
    GiftOfGoldForAdRequested.Raise(GetGoldAmountInCurrentGift());
}

// Only the advert broker raises the approval, and only for an open gift offer (RewardOffers).
void GiftController::OnGiftOfGoldForAdApproved() {
    // Raised before the progress step, so listeners get the amount that was offered and not the
    // next one.
    GiftOfGoldClaimed.Raise(GetGoldAmountInCurrentGift());
    ProgressToNextGift();
}

void GiftController::OnGiftMissRequested() {
    // A claim advert still playing now pays nothing: the gift is given up.
    RewardOffers::Decline(RewardOffers::OpenId(RewardOffer::GoldGift));
    GiftOfGoldMissed.Raise(GetGoldAmountInCurrentGift());
    ProgressToNextGift();
}

const bool GiftController::_registered = [] {
    engine::RegisterComponent<GiftController>("GiftController").Inject(&GiftController::_config, "_config");
    return true;
}();

}  // namespace game
