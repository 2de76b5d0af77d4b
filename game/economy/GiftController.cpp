#include "game/economy/GiftController.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/GiftConfig.h"
#include "game/economy/ui/GiftClaimWindow.h"
#include "game/economy/ui/GiftReadyButton.h"
#include "game/levels/StagesController.h"
#include "game/levels/StoredKeys.h"
#include "game/services/AdsController.h"

namespace game {

void GiftController::OnCreate() {
    _lastClaimedStageId = ReadStored(kClaimStageKey, -1, -1);
    _openedGiftsAmount = ReadStored(kOpenedGiftsKey, 0, 0);
    StagesController::StageFinished.Add(this, &GiftController::OnStageFinished);
    GiftReadyButton::OpenGiftRequested.Add(this, &GiftController::OnOpenGiftRequested);
    GiftClaimWindow::GiftClaimRequested.Add(this, &GiftController::OnGiftClaimRequested);
    AdsController::GiftOfGoldForAdApproved.Add(this, &GiftController::OnGiftOfGoldForAdApproved);
    GiftClaimWindow::GiftMissRequested.Add(this, &GiftController::OnGiftMissRequested);
}

void GiftController::OnDestroy() {
    LeaveAllEvents();
}

// A value below `least` cannot come from this controller; it is used as the default (with one warning)
// and stays stored until the next gift is used.
int GiftController::ReadStored(std::string_view key, int defaultValue, int least) {
    const int value = stored_keys::GetInt(key, defaultValue);
    if (value >= least) return value;
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    engine::Log::Warning("Stored \"" + std::string(key) + "\" in " +
                         (settings ? settings->File().string() : std::string("the settings")) + " is " +
                         std::to_string(value) + ", below " + std::to_string(least) + "; " +
                         std::to_string(defaultValue) + " is used until the next gift is used");
    return defaultValue;
}

int GiftController::GetGoldAmountInCurrentGift() const {
    if (!_config || _config->goldRewards.empty()) return 0;
    const auto count = static_cast<int>(_config->goldRewards.size());
    return _config->goldRewards[static_cast<std::size_t>(_openedGiftsAmount % count)];
}

void GiftController::ProgressToNextGift() {
    _claimPending = false;
    _openedGiftsAmount += 1;
    stored_keys::SetInt(kOpenedGiftsKey, _openedGiftsAmount);
    _lastClaimedStageId = _currentStageId;
    stored_keys::SetInt(kClaimStageKey, _lastClaimedStageId);
}

void GiftController::OnStageFinished(int stageId, bool success) {
    const int interval = _config ? _config->stagesInterval : 0;
    if (!success || static_cast<long long>(stageId) < static_cast<long long>(_lastClaimedStageId) + interval)
        return;
    _currentStageId = stageId;
    GiftOfGoldReady.Raise(GetGoldAmountInCurrentGift());
}

void GiftController::OnOpenGiftRequested() {
    GiftOfGoldOpened.Raise(GetGoldAmountInCurrentGift());
}

void GiftController::OnGiftClaimRequested() {
    _claimPending = true;
    GiftOfGoldForAdRequested.Raise(GetGoldAmountInCurrentGift());
}

void GiftController::OnGiftOfGoldForAdApproved() {
    if (!_claimPending) {
        engine::Log::Debug("Gift advert watched after its gift was already used; nothing is paid");
        return;
    }
    GiftOfGoldClaimed.Raise(GetGoldAmountInCurrentGift());
    ProgressToNextGift();
}

void GiftController::OnGiftMissRequested() {
    GiftOfGoldMissed.Raise(GetGoldAmountInCurrentGift());
    ProgressToNextGift();
}

const bool GiftController::_registered = [] {
    engine::RegisterComponent<GiftController>("GiftController").Inject(&GiftController::_config, "_config");
    return true;
}();

}  // namespace game
