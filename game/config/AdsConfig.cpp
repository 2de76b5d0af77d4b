/*
 * Registers the advert timings and their installer by name, so content can set each field in place
 * of its default in the header.
 */
#include "game/config/AdsConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto configRegistration =
    engine::RegisterAsset<AdsConfig>("AdsConfig")
        .Field("localAdvertSeconds", &AdsConfig::localAdvertSeconds)
        .Field("localInterstitialSeconds", &AdsConfig::localInterstitialSeconds)
        .Field("screenAdvertSeconds", &AdsConfig::screenAdvertSeconds)
        .Field("screenInterstitialSeconds", &AdsConfig::screenInterstitialSeconds)
        .Field("screenCloseAfterSeconds", &AdsConfig::screenCloseAfterSeconds);

// AdsInstaller declares no members; `config` comes from its ConfigInstaller base.
static const auto installerRegistration =
    engine::RegisterAsset<AdsInstaller>("AdsInstaller").Field("config", &AdsInstaller::config);

}  // namespace game
