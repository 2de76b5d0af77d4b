// The analytics side of the advertising services: the base ignores events; the local service writes
// them to the machine's statistics log.
#include "game/platform/AdvertisingService.h"
#include "game/platform/StatisticsLog.h"

namespace game {

void AdvertisingService::SendAnalyticsEvent(const std::string& name, const nlohmann::json& parameters,
                                            int target, bool timed, bool internal) {
    StatisticsLog* log = StatisticsLog::Current();
    if (!log) return;
    log->Write({{"kind", "analytics"},
                {"name", name},
                {"parameters", parameters},
                {"target", target},
                {"timed", timed},
                {"internal", internal}});
}

}  // namespace game
