#pragma once
// How the adverts of this machine behave (the platform ones are timed by their own services): how
// long a full-screen advert or an interstitial "plays" before it reports back. Kept short so that a
// player at the desk sees the flow without waiting, and the level bot is not held up.
#include "engine/container/Installer.h"
#include "engine/content/Asset.h"

namespace game {

class AdsConfig : public engine::Asset {
public:
    float localAdvertSeconds = 0.5f;
    float localInterstitialSeconds = 0.5f;
};

class AdsInstaller : public engine::ConfigInstaller<AdsConfig> {};

}  // namespace game
