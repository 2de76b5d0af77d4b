#include "game/economy/TimesController.h"

#include <optional>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/GoldFreesReadyButtonReadyEvents.h"

namespace game {

void TimesController::OnCreate() {
    GoldFreesReadyButtonReadyEvents::OnFreeGoldsRefresh.Add(this, &TimesController::OnFreeGoldsRefresh);
}

// A stored moment that cannot be a day's beginning (not a date, not a text, later than now) is
// reported, kept aside under "FreeCoinsDate_Damaged" and replaced by now: the day counts as begun now.
// That starts no new day, so a clock set back never refills the uses, and a date far in the future
// cannot hold free gold back for longer than one day.
void TimesController::Repair(const std::string& stored, const std::string& why, const LocalDateTime& now) {
    engine::Log::Warning(stored_keys::Where(FreeCoinsDate) + " is " + why +
                         "; the day counts as begun now (the value is kept under \"" +
                         std::string(FreeCoinsDate) + std::string(stored_keys::kDamagedSuffix) + "\")");
    stored_keys::KeepDamaged(FreeCoinsDate, stored);
    if (engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull())
        settings->SetString(FreeCoinsDate, now.ToString());
    _currentDate = now;
}

void TimesController::CheckDay() {
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    const LocalDateTime now = LocalDateTime::Now();
    const bool present = settings && settings->HasKey(FreeCoinsDate);
    // Two different defaults come back unchanged only when the key does not hold a text.
    if (present && settings->GetString(FreeCoinsDate, "a") != settings->GetString(FreeCoinsDate, "b")) {
        Repair("(not a text)", "not a text", now);
        return;
    }
    const std::string stored = present ? settings->GetString(FreeCoinsDate) : std::string(kFirstDate);
    const std::optional<LocalDateTime> parsed = LocalDateTime::Parse(stored);
    if (!parsed) {
        Repair(stored, "\"" + stored + "\", not a date and time", now);
        return;
    }
    if (parsed->Seconds() > now.Seconds()) {
        Repair(stored, "\"" + stored + "\", later than now (" + now.ToString() + ")", now);
        return;
    }
    _currentDate = *parsed;
    engine::Log::Debug("Free gold day began at " + _currentDate.ToString());

    // Whole days, truncated toward zero.
    const long long days = (now.Seconds() - _currentDate.Seconds()) / 86400;
    engine::Log::Debug("Free gold days passed: " + std::to_string(days));
    if (days <= 0) return;
    if (settings) settings->SetString(FreeCoinsDate, now.ToString());
    OnNewDayRequested.Raise();
}

const bool TimesController::_registered = [] {
    engine::RegisterComponent<TimesController>("TimesController");
    return true;
}();

}  // namespace game
