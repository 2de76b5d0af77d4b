#include "game/economy/ui/GoldFreesReadyButtonReady.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/config/GoldConfig.h"
#include "game/core/NeonAdLocations.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/TimesController.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void GoldFreesReadyButtonReady::OnCreate() {
    // A damaged count gives nothing away: it counts as no use left until the next day.
    _freeCoinsTimesCurDay =
        stored_keys::Has(FreeCoinsCurDayKey) ? stored_keys::ReadInt(FreeCoinsCurDayKey, 0, 0) : PerDay();
    _buttonCached = GetGameObject().GetComponent<engine::Button>();
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    SetShown(false);
    if (engine::Button* button = _buttonCached.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    StagesControllerEvents::RequestStageSpawn.Add(this, &GoldFreesReadyButtonReady::OnRequestStageSpawn);
    GoldControllerEvents::FreeGoldsForAdRequested.Add(this,
                                                      &GoldFreesReadyButtonReady::OnFreeGoldsForAdRequested);
    TimesController::OnNewDayRequested.Add(this, &GoldFreesReadyButtonReady::OnNewDayRequested);
}

int GoldFreesReadyButtonReady::PerDay() const {
    return _config ? _config->freeGoldsClaimedTimesPerDay : 0;
}

void GoldFreesReadyButtonReady::OnButtonClicked() {
    // The button hides at the day's last use; a tap that still reaches it then asks for nothing.
    if (UsesLeft() <= 0) return;
    OnFreeGoldsRequested.Raise(_config ? _config->freeGoldsClaimed : 0);
}

// A stored count below 0 (an older version could write -1) is reported once and counts as none left.
int GoldFreesReadyButtonReady::UsesLeft() const {
    if (!stored_keys::Has(FreeCoinsCurDayKey)) return _freeCoinsTimesCurDay > 0 ? _freeCoinsTimesCurDay : 0;
    return stored_keys::ReadInt(FreeCoinsCurDayKey, 0, 0);
}

void GoldFreesReadyButtonReady::OnRequestStageSpawn(int, StageConfig*) {
    if (!PublisherBridge::Current().IsAdReady(RewardedAdLocations::kFreeGold)) {
        SetShown(false);
        return;
    }
    OnFreeGoldsRefresh.Raise();
    SetShown(UsesLeft() > 0);
}

void GoldFreesReadyButtonReady::OnFreeGoldsForAdRequested() {
    // Never below 0, whatever was stored.
    const int left = UsesLeft();
    _freeCoinsTimesCurDay = left > 0 ? left - 1 : 0;
    stored_keys::SetInt(FreeCoinsCurDayKey, _freeCoinsTimesCurDay);
    if (_freeCoinsTimesCurDay <= 0) SetShown(false);
}

// Only the store is refilled: the next read takes it from there.
void GoldFreesReadyButtonReady::OnNewDayRequested() {
    stored_keys::SetInt(FreeCoinsCurDayKey, PerDay());
}

void GoldFreesReadyButtonReady::SetShown(bool shown) {
    _shown = shown;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetShown(shown);
}

const bool GoldFreesReadyButtonReady::_registered = [] {
    engine::RegisterComponent<GoldFreesReadyButtonReady>("GoldFreesReadyButtonReady")
        .Inject(&GoldFreesReadyButtonReady::_config, "_config");
    return true;
}();

}  // namespace game
