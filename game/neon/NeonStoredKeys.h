#pragma once
// The stored keys the neon signs read; both are written by the debug panel.
#include <string>
#include <string_view>

#include "engine/storage/StoredSettings.h"

namespace game::neon_keys {

// A sign id: that sign stands on every stage.
inline constexpr std::string_view kDebugNeonSign = "DEBUG_NEONSIGN";
// Present: the sign lights part by part as segments finish, with short part delays.
inline constexpr std::string_view kDebugNeonCamera = "DEBUG_NEONCAMERA";

inline bool Has(std::string_view key) {
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    return settings && settings->HasKey(key);
}

inline std::string GetString(std::string_view key) {
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    return settings ? settings->GetString(key) : std::string();
}

}  // namespace game::neon_keys
