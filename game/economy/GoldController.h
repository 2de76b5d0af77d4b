#pragma once
// Owns the player's gold: the balance (stored under "Gold") and the tally of gold earned from targets
// since the current stage started. Targets of a solved segment pay at once and each throws a coin from
// its spawner; a won stage may offer to multiply its tally for a rewarded advert.
//
// The balance is written after every AddGold and SpendGold and at every stage finish; gold earned from
// targets is only written with one of those, so a kill in mid-stage loses the stage's gold but never
// what was already stored.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/config/SkinsConfig.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/platform/RewardedVideoType.h"

namespace game {

class ElectroColorTarget;
class GoldConfig;
class GoldSpawner;
class NeonSetConfig;
class SegmentView;

class GoldController : public engine::Component, public GoldControllerEvents {
public:
    static constexpr std::string_view kGoldKey = "Gold";
    // Where a stored balance that could not be used is kept (as text) before "Gold" is rewritten.
    static constexpr std::string_view kDamagedGoldKey = "Gold_Damaged";
    static constexpr const char* kMultiplyGoldAdLocation = "double_mfzs";
    static constexpr int kDebugGold = 500;

    void OnCreate() override;
    void OnStart() override;

    // Gold from the board: shown at once, stored with the next write.
    void AddStageGold(int amount);
    void AddGold(int amount);
    // Does not check the balance: the shop only offers what the player can pay.
    void SpendGold(int amount);

    int GetGoldAmount() const { return _goldAmount; }
    int GetGoldCollectedInThisStage() const { return _goldCollectedInThisStage; }
    // The tally times the bonus multiplier.
    int GetMultiplyOffer() const;
    // The spawner found for a target of the spawned stage; nullptr when it has none or is not mapped.
    GoldSpawner* GetSpawnerFor(ElectroColorTarget* target) const;

    void OnStageStarted(int stageId);
    void OnStageFinished(int stageId, bool success);
    void OnSegmentsSpawned(const std::vector<SegmentView*>& segments);
    void OnSegmentFinished(SegmentView* segment, int segmentIndex);
    void OnRequestPayment(int price, SkinType skinType);
    void OnGoldMultiplyRequested();
    // Neon sets, gifts, adverts and the debug panel raise these; each subscribes here when its sender
    // exists (NeonSetsController.NeonSetClaimed, GiftController.GiftOfGoldClaimed,
    // AdsController.MultiplyGoldForAdApproved, AdsController.FreeGoldsForAdApproved,
    // DebugControlPanel.RequestDebugGold).
    void OnNeonSetClaimed(NeonSetConfig* neonSet);
    void OnGiftOfGoldClaimed(int amount);
    void OnMultiplyGoldForAdApproved();
    void OnFreeCoinsClaimed(int amount);
    void OnRequestDebugGold();

private:
    int ReadStoredGold();
    void KeepDamagedValue(const std::string& value);
    void WriteStoredGold();
    void SetGoldAmount(long long amount);

    GoldConfig* _config = nullptr;
    int _goldAmount = 0;
    int _goldCollectedInThisStage = 0;
    struct TargetSpawner {
        engine::Ref<ElectroColorTarget> target;
        engine::Ref<GoldSpawner> spawner;
    };
    std::vector<TargetSpawner> _targetGoldSpawners;  // of the spawned stage's targets, rebuilt at each spawn

    static const bool _registered;
};

}  // namespace game
