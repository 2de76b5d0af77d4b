#pragma once
// Decides when a new day of free gold has begun: 24 hours or more after the moment the current day
// began (stored under "FreeCoinsDate"), not at a change of calendar date, so a clock set back never
// starts one. A stored moment that cannot be read, or lies in the future, is repaired: kept aside
// under "FreeCoinsDate_Damaged" and replaced by now, which starts no new day.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/economy/LocalDateTime.h"

namespace game {

class TimesController : public engine::Component {
public:
    static constexpr std::string_view FreeCoinsDate = "FreeCoinsDate";
    // Absent on a first run: far enough back that the first check starts a day.
    static constexpr std::string_view kFirstDate = "2000-1-1";

    static inline engine::Event<> OnNewDayRequested;

    void OnCreate() override;

    void OnFreeGoldsRefresh() { CheckDay(); }
    void CheckDay();

    const LocalDateTime& CurrentDate() const { return _currentDate; }

private:
    void Repair(const std::string& stored, const std::string& why, const LocalDateTime& now);

    LocalDateTime _currentDate;

    static const bool _registered;
};

}  // namespace game
