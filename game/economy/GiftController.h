#pragma once
// The gift of gold offered every few won stages. A won stage at least `stagesInterval` stage indices
// after the last used gift offers one; the player opens it from its button and either claims it by
// watching the "gift_mfzs" advert or dismisses it. Either way the gift is used: the next one pays the
// next amount of the list and waits for another run of stages. An offer left alone is made again at
// every later won stage, with the same amount.
//
// Stored: "giftClaimStageID" (the stage whose finish offered the last used gift) and "giftsOpeend"
// (gifts used so far), both written when a gift is used.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/events/GiftControllerEvents.h"

namespace game {

class GiftConfig;

class GiftController : public engine::Component, public GiftControllerEvents {
public:
    static constexpr std::string_view kClaimStageKey = "giftClaimStageID";
    static constexpr std::string_view kOpenedGiftsKey = "giftsOpeend";

    void OnCreate() override;

    int GetGoldAmountInCurrentGift() const;
    void ProgressToNextGift();

    void OnStageFinished(int stageId, bool success);
    void OnOpenGiftRequested();
    void OnGiftClaimRequested();
    void OnGiftOfGoldForAdApproved();
    void OnGiftMissRequested();

    int LastClaimedStageId() const { return _lastClaimedStageId; }
    int OpenedGiftsAmount() const { return _openedGiftsAmount; }
    int CurrentStageId() const { return _currentStageId; }

private:
    int ReadStored(std::string_view key, int defaultValue, int least);

    GiftConfig* _config = nullptr;
    int _lastClaimedStageId = -1;
    int _openedGiftsAmount = 0;
    int _currentStageId = -1;

    static const bool _registered;
};

}  // namespace game
