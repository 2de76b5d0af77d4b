#pragma once
// How the adverts of this machine behave (the platform ones are timed by their own services): how
// long a full-screen advert or an interstitial "plays" before it reports back. Without the advert
// screen (headless runs, tests, the level bot) the local times apply, 0 meaning at once; with the
// screen (the game in a window) the screen times apply, and the close button is offered after
// `screenCloseAfterSeconds`.
#include "engine/container/Installer.h"
#include "engine/content/Asset.h"

namespace game {

class AdsConfig : public engine::Asset {
public:
    float localAdvertSeconds = 0.5f;
    float localInterstitialSeconds = 0.5f;
    float screenAdvertSeconds = 15.0f;
    float screenInterstitialSeconds = 5.0f;
    float screenCloseAfterSeconds = 5.0f;
};

class AdsInstaller : public engine::ConfigInstaller<AdsConfig> {};

}  // namespace game
