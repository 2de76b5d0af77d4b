/*
 * Registers the feedback enum, the three config assets and their installers with the engine's type
 * registry. All of it happens as a side effect of initialising one static, so no function here is
 * called from elsewhere. The haptic, music and sound-effects controllers read their values from
 * these configs, which are plain data with no behaviour of their own.
 */
#include "game/feedback/FeedbackConfigs.h"

#include "engine/content/TypeRegistry.h"

namespace game {

// The lambda runs once during static initialisation; its result only gives the variable something
// to hold.
static const bool registered = [] {
    // Each name is tied to its enumerator by hand, so a new pattern has no registered name until a
    // pair is added here.
    engine::RegisterEnum<HapticTypes>("HapticTypes", {{"Selection", HapticTypes::Selection},
                                                      {"Success", HapticTypes::Success},
                                                      {"Warning", HapticTypes::Warning},
                                                      {"Failure", HapticTypes::Failure},
                                                      {"LightImpact", HapticTypes::LightImpact},
                                                      {"MediumImpact", HapticTypes::MediumImpact},
                                                      {"HeavyImpact", HapticTypes::HeavyImpact},
                                                      {"None", HapticTypes::None}});
    // The quoted names are independent of the C++ identifiers: renaming a member leaves its
    // registered name unchanged unless the string is edited too.
    engine::RegisterAsset<HapticFeedbackConfig>("HapticFeedbackConfig")
        .Field("minimumHapticInterval", &HapticFeedbackConfig::minimumHapticInterval)
        .Field("stageFailure", &HapticFeedbackConfig::stageFailure)
        .Field("segmentCompleted", &HapticFeedbackConfig::segmentCompleted)
        .Field("cableGrabbed", &HapticFeedbackConfig::cableGrabbed)
        .Field("cableConnected", &HapticFeedbackConfig::cableConnected)
        .Field("cableDisconnected", &HapticFeedbackConfig::cableDisconnected)
        .Field("cableDamaged", &HapticFeedbackConfig::cableDamaged);
    // `config` is inherited from ConfigInstaller, as the installer class itself adds nothing.
    engine::RegisterAsset<HapticFeedbackInstaller>("HapticFeedbackInstaller")
        .Field("config", &HapticFeedbackInstaller::config);

    engine::RegisterAsset<MusicConfig>("MusicConfig")
        .Field("theme", &MusicConfig::theme)
        .Field("connectEffect", &MusicConfig::connectEffect);
    engine::RegisterAsset<MusicInstaller>("MusicInstaller").Field("config", &MusicInstaller::config);

    // These clips start as null; SFXController tests segmentSuccess before playing it.
    engine::RegisterAsset<SFXConfig>("SFXConfig")
        .Field("tapPositive", &SFXConfig::tapPositive)
        .Field("tapNegative", &SFXConfig::tapNegative)
        .Field("tapPurchase", &SFXConfig::tapPurchase)
        .Field("stageSuccess", &SFXConfig::stageSuccess)
        .Field("stageFailure", &SFXConfig::stageFailure)
        .Field("segmentSuccess", &SFXConfig::segmentSuccess);
    engine::RegisterAsset<SFXInstaller>("SFXInstaller").Field("config", &SFXInstaller::config);
    return true;
}();

}  // namespace game
