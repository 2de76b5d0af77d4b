#pragma once
// The configuration assets of the feedback and the installers that bind them.
#include "engine/audio/AudioClip.h"
#include "engine/container/Installer.h"
#include "engine/content/Asset.h"
#include "game/platform/Haptics.h"

namespace game {

// Which pattern marks each moment of play, and how close two unforced patterns may come.
class HapticFeedbackConfig : public engine::Asset {
public:
    float minimumHapticInterval = 0.2f;  // seconds
    HapticTypes stageFailure = HapticTypes::Failure;
    HapticTypes segmentCompleted = HapticTypes::Success;
    HapticTypes cableGrabbed = HapticTypes::LightImpact;
    HapticTypes cableConnected = HapticTypes::MediumImpact;
    HapticTypes cableDisconnected = HapticTypes::HeavyImpact;
    HapticTypes cableDamaged = HapticTypes::LightImpact;  // repeated while a laser cuts a cable
};

class HapticFeedbackInstaller : public engine::ConfigInstaller<HapticFeedbackConfig> {};

// The background theme (looped) and the sound of a plug going into a cable's socket.
class MusicConfig : public engine::Asset {
public:
    engine::AudioClip* theme = nullptr;
    engine::AudioClip* connectEffect = nullptr;
};

class MusicInstaller : public engine::ConfigInstaller<MusicConfig> {};

// Interface taps and the stage result sounds.
class SFXConfig : public engine::Asset {
public:
    engine::AudioClip* tapPositive = nullptr;
    engine::AudioClip* tapNegative = nullptr;
    engine::AudioClip* tapPurchase = nullptr;
    engine::AudioClip* stageSuccess = nullptr;
    engine::AudioClip* stageFailure = nullptr;
    engine::AudioClip* segmentSuccess = nullptr;  // a board solved (none: silent)
};

class SFXInstaller : public engine::ConfigInstaller<SFXConfig> {};

}  // namespace game
