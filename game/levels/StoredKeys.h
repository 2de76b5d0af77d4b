#pragma once
// The stored keys the level flow reads, and reads that tolerate a missing store (tools that run the
// flow without one see every key as absent).
#include <string_view>

#include "engine/storage/StoredSettings.h"

namespace game::stored_keys {

inline constexpr std::string_view kStage = "Stage";
inline constexpr std::string_view kHudHidden = "HUD_Hidden";
inline constexpr std::string_view kDebugSimpleLevels = "DEBUG_SIMPLELEVELS";
inline constexpr std::string_view kDebugOverrideLevel = "DEBUG_OVERRIDELEVEL";
inline constexpr std::string_view kDebugNeonCamera = "DEBUG_NEONCAMERA";

inline bool Has(std::string_view key) {
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    return settings && settings->HasKey(key);
}

inline int GetInt(std::string_view key, int defaultValue = 0) {
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    return settings ? settings->GetInt(key, defaultValue) : defaultValue;
}

inline void SetInt(std::string_view key, int value) {
    if (engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull())
        settings->SetInt(key, value);
}

}  // namespace game::stored_keys
