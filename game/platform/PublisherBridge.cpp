/*
 * Chooses the bridge that callers talk to and remembers the rectangle of each placement. An
 * installed bridge wins; otherwise Current builds a local one on first need and keeps it. Opening
 * and closing update _placements first, then hand over to the derived bridge.
 */
#include "game/platform/PublisherBridge.h"

#include "engine/storage/StoredSettings.h"
#include "game/platform/LocalPublisherBridge.h"

namespace game {
namespace {
// Not owned: an installed bridge must stay alive until SetCurrent replaces it or clears it with
// null.
PublisherBridge* gInstalled = nullptr;
std::unique_ptr<LocalPublisherBridge> gDefault;
}  // namespace

PublisherBridge& PublisherBridge::Current() {
    if (gInstalled) return *gInstalled;
    // The statistics file is chosen once, from the settings current at this moment.
    if (!gDefault)
        gDefault = std::make_unique<LocalPublisherBridge>(
            LocalPublisherBridge::StatisticsFileFor(engine::StoredSettings::CurrentOrNull()));
    return *gDefault;
}

void PublisherBridge::SetCurrent(PublisherBridge* bridge) {
    gInstalled = bridge;
}

void PublisherBridge::OpenAdInRect(const std::string& location, int width, int height, int x, int y) {
    _placements[location] = Placement{width, height, x, y};
    DoOpenAdInRect(location, width, height, x, y);
}

void PublisherBridge::CloseAd(const std::string& location) {
    _placements.erase(location);
    DoCloseAd(location);
}

std::optional<PublisherBridge::Placement> PublisherBridge::OpenPlacement(const std::string& location) const {
    const auto found = _placements.find(location);
    if (found == _placements.end()) return std::nullopt;
    return found->second;
}

}  // namespace game
