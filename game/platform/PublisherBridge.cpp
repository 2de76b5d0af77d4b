#include "game/platform/PublisherBridge.h"

#include "engine/storage/StoredSettings.h"
#include "game/platform/LocalPublisherBridge.h"

namespace game {
namespace {
PublisherBridge* gInstalled = nullptr;
std::unique_ptr<LocalPublisherBridge> gDefault;
}  // namespace

PublisherBridge& PublisherBridge::Current() {
    if (gInstalled) return *gInstalled;
    if (!gDefault)
        gDefault = std::make_unique<LocalPublisherBridge>(
            LocalPublisherBridge::StatisticsFileFor(engine::StoredSettings::CurrentOrNull()));
    return *gDefault;
}

void PublisherBridge::SetCurrent(PublisherBridge* bridge) {
    gInstalled = bridge;
}

}  // namespace game
