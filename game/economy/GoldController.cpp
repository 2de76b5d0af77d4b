#include "game/economy/GoldController.h"

#include <charconv>
#include <climits>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/GoldConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/AdsControllerEvents.h"
#include "game/core/events/DebugControlPanelEvents.h"
#include "game/core/events/GiftControllerEvents.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/SkinsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/economy/GoldSpawner.h"
#include "game/economy/ui/GoldMultiplyButton.h"
#include "game/levels/SegmentView.h"
#include "game/platform/PublisherBridge.h"

namespace game {

namespace {

// Sums that would pass the integer range stop at its end instead of wrapping round.
int Clamped(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void GoldController::OnCreate() {
    _goldAmount = ReadStoredGold();
    StagesControllerEvents::StageStarted.Add(this, &GoldController::OnStageStarted);
    StagesControllerEvents::StageFinished.Add(this, &GoldController::OnStageFinished);
    SegmentsControllerEvents::SegmentsSpawned.Add(this, &GoldController::OnSegmentsSpawned);
    SegmentsControllerEvents::SegmentFinished.Add(this, &GoldController::OnSegmentFinished);
    SkinsControllerEvents::RequestPayment.Add(this, &GoldController::OnRequestPayment);
    GoldMultiplyButton::MultiplyGoldRequested.Add(this, &GoldController::OnGoldMultiplyRequested);
    AdsControllerEvents::MultiplyGoldForAdApproved.Add(this, &GoldController::OnMultiplyGoldForAdApproved);
    AdsControllerEvents::FreeGoldsForAdApproved.Add(this, &GoldController::OnFreeCoinsClaimed);
    GiftControllerEvents::GiftOfGoldClaimed.Add(this, &GoldController::OnGiftOfGoldClaimed);
    NeonSetsControllerEvents::NeonSetClaimed.Add(this, &GoldController::OnNeonSetClaimed);
    DebugControlPanelEvents::RequestDebugGold.Add(this, &GoldController::OnRequestDebugGold);
}

void GoldController::OnStart() {
    // Every balance label fills in before the first frame.
    GoldAmountChanged.Raise(_goldAmount);
}

// A balance is a whole number from 0 up. Anything else stored under "Gold" (a negative number, a text,
// a value the store cannot read as an integer) starts the balance from 0 with one warning; what could
// be read of it is kept under "Gold_Damaged" first, because the next write replaces "Gold". A text
// that is a plain balance ("120") is taken as that balance.
int GoldController::ReadStoredGold() {
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    if (!settings || !settings->HasKey(kGoldKey)) return 0;
    const std::string where = "Stored \"" + std::string(kGoldKey) + "\" in " + settings->File().string();

    const int value = settings->GetInt(kGoldKey, INT_MIN);
    if (value >= 0) return value;
    if (value != INT_MIN) {
        engine::Log::Warning(where + " is " + std::to_string(value) +
                             ", below 0; the balance starts from 0 (the value is kept under \"" +
                             std::string(kDamagedGoldKey) + "\")");
        KeepDamagedValue(std::to_string(value));
        return 0;
    }

    // Two different defaults come back unchanged only when the key does not hold a text.
    const bool isText = settings->GetString(kGoldKey, "0") == settings->GetString(kGoldKey, "1");
    if (!isText) {
        // The store has already warned that it could not read it (and that 0 is used); the raw value
        // cannot be read back as a text, so only the fact is kept.
        KeepDamagedValue("(unreadable integer)");
        return 0;
    }
    const std::string text = settings->GetString(kGoldKey);
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error == std::errc() && stop == end && !text.empty() && parsed >= 0) {
        engine::Log::Warning(where + " is the text \"" + text + "\"; read as the balance " +
                             std::to_string(parsed) + " and stored as an integer from the next write");
        return parsed;
    }
    engine::Log::Warning(where + " is the text \"" + text +
                         "\", not a balance; the balance starts from 0 (the text is kept under \"" +
                         std::string(kDamagedGoldKey) + "\")");
    KeepDamagedValue(text);
    return 0;
}

// An earlier damaged value already kept there stays, the new one is added after it.
void GoldController::KeepDamagedValue(const std::string& value) {
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    if (!settings) return;
    const std::string earlier = settings->GetString(kDamagedGoldKey);
    settings->SetString(kDamagedGoldKey, earlier.empty() ? value : earlier + "; " + value);
}

void GoldController::WriteStoredGold() {
    stored_keys::SetInt(kGoldKey, _goldAmount);
}

void GoldController::SetGoldAmount(long long amount) {
    _goldAmount = Clamped(amount);
    GoldAmountChanged.Raise(_goldAmount);
}

void GoldController::AddStageGold(int amount) {
    _goldCollectedInThisStage = Clamped(static_cast<long long>(_goldCollectedInThisStage) + amount);
    SetGoldAmount(static_cast<long long>(_goldAmount) + amount);
}

void GoldController::AddGold(int amount) {
    SetGoldAmount(static_cast<long long>(_goldAmount) + amount);
    WriteStoredGold();
}

void GoldController::SpendGold(int amount) {
    SetGoldAmount(static_cast<long long>(_goldAmount) - amount);
    WriteStoredGold();
}

int GoldController::GetMultiplyOffer() const {
    const int multiplier = _config ? _config->bonusGoldMultiplier : 1;
    return Clamped(static_cast<long long>(_goldCollectedInThisStage) * multiplier);
}

GoldSpawner* GoldController::GetSpawnerFor(ElectroColorTarget* target) const {
    if (!target) return nullptr;
    for (const TargetSpawner& entry : _targetGoldSpawners)
        if (entry.target == target) return entry.spawner.Get();
    return nullptr;
}

void GoldController::OnStageStarted(int) {
    _goldCollectedInThisStage = 0;
}

void GoldController::OnStageFinished(int, bool success) {
    StageGoldDefined.Raise(_goldCollectedInThisStage);
    if (success) {
        const bool offered =
            _goldCollectedInThisStage != 0 && PublisherBridge::Current().IsAdReady(kMultiplyGoldAdLocation);
        if (offered) MultiplyGoldOfferReady.Raise(GetMultiplyOffer());
        MultiplyGoldLocation.Raise(RewardedVideoType::MultiplyGold, offered);
    }
    WriteStoredGold();
}

// A target without a spawner still pays; it only throws no coin. It is reported here, once per spawn,
// rather than at every payment.
void GoldController::OnSegmentsSpawned(const std::vector<SegmentView*>& segments) {
    _targetGoldSpawners.clear();
    for (SegmentView* segment : segments) {
        if (!segment) continue;
        for (ElectroColorTarget* target : segment->GetTargetsInSegment()) {
            GoldSpawner* spawner = target->GetGameObject().GetComponentInChildren<GoldSpawner>(true);
            if (!spawner)
                engine::Log::Warning("Target " + target->GetGameObject().Path() +
                                     " has no GoldSpawner on it or below it; it pays without a coin");
            _targetGoldSpawners.push_back({target, spawner});
        }
    }
}

void GoldController::OnSegmentFinished(SegmentView* segment, int) {
    if (!segment) return;
    const int goldForTarget = _config ? _config->goldForTarget : 0;
    // A copy: paying raises events whose handlers may touch the segment.
    const std::vector<ElectroColorTarget*> targets = segment->GetTargetsInSegment();
    const int count = static_cast<int>(targets.size());
    for (int i = 0; i < count; ++i) {
        AddStageGold(goldForTarget);
        // A ramp over half a second: the first coin comes on the next frame, the rest in list order.
        if (GoldSpawner* spawner = GetSpawnerFor(targets[static_cast<std::size_t>(i)]))
            spawner->SpawnCoin(0.5f * static_cast<float>(i) / static_cast<float>(count));
    }
}

void GoldController::OnRequestPayment(int price, SkinType) {
    SpendGold(price);
}

void GoldController::OnGoldMultiplyRequested() {
    MultiplyGoldForAdRequested.Raise(GetMultiplyOffer());
}

void GoldController::OnNeonSetClaimed(NeonSetConfig*) {
    AddGold(_config ? _config->goldForNeonSetClaimed : 0);
}

void GoldController::OnGiftOfGoldClaimed(int amount) {
    AddGold(amount);
}

// The tally is already in the balance, so the stage pays the multiplier's times in all. The tally
// stays until the next stage starts.
void GoldController::OnMultiplyGoldForAdApproved() {
    const int multiplier = _config ? _config->bonusGoldMultiplier : 1;
    AddGold(Clamped(static_cast<long long>(_goldCollectedInThisStage) * (multiplier - 1)));
}

void GoldController::OnFreeCoinsClaimed(int amount) {
    AddGold(amount);
    FreeGoldsForAdRequested.Raise();
}

void GoldController::OnRequestDebugGold() {
    AddGold(kDebugGold);
}

const bool GoldController::_registered = [] {
    engine::RegisterComponent<GoldController>("GoldController").Inject(&GoldController::_config, "_config");
    return true;
}();

}  // namespace game
