#include "game/economy/TimesController.h"

#include <optional>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/economy/ui/GoldFreesReadyButtonReady.h"

namespace game {

void TimesController::OnCreate() {
    GoldFreesReadyButtonReady::OnFreeGoldsRefresh.Add(this, &TimesController::OnFreeGoldsRefresh);
}

void TimesController::OnDestroy() {
    LeaveAllEvents();
}

void TimesController::CheckDay() {
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    const std::string stored =
        settings ? settings->GetString(FreeCoinsDate, kFirstDate) : std::string(kFirstDate);
    const std::optional<LocalDateTime> parsed = LocalDateTime::Parse(stored);
    if (!parsed) {
        engine::Log::Warning("Stored \"" + std::string(FreeCoinsDate) + "\" in " +
                             (settings ? settings->File().string() : std::string("the settings")) + " is \"" +
                             stored +
                             "\", not a date and time; no new day is started and it is left as it is");
        return;
    }
    _currentDate = *parsed;
    engine::Log::Debug("Free gold day began at " + _currentDate.ToString());

    const LocalDateTime now = LocalDateTime::Now();
    // Whole days, truncated toward zero: a clock set back gives 0 or less.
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
