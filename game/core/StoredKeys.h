#pragma once
// The stored keys the level flow reads, and reads that tolerate a missing store (tools that run the
// flow without one see every key as absent).
//
// ReadInt is the careful read for values the game wrote itself: a value that is not what the game
// would have written is reported once per key for the run, kept aside under the key + "_Damaged"
// (as text, after any earlier one), and replaced by the default, so nothing stored is lost and the
// next read is clean. A whole number stored as text ("12") is taken, with one warning, and stored
// back as an integer.
#include <climits>
#include <string>
#include <string_view>

#include "engine/storage/StoredSettings.h"

namespace game::stored_keys {

inline constexpr std::string_view kStage = "Stage";
inline constexpr std::string_view kHudHidden = "HUD_Hidden";
inline constexpr std::string_view kDebugSimpleLevels = "DEBUG_SIMPLELEVELS";
inline constexpr std::string_view kDebugOverrideLevel = "DEBUG_OVERRIDELEVEL";
inline constexpr std::string_view kDebugNeonCamera = "DEBUG_NEONCAMERA";
inline constexpr std::string_view kDamagedSuffix = "_Damaged";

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

// What happens to a damaged value once it is kept aside.
enum class Damaged {
    WriteDefault,  // the key holds the default from now on
    Remove,        // the key goes (for keys whose presence switches something on)
};

// The stored integer of `key` between `least` and `most`, or `defaultValue` (absent, or damaged: see
// above). `owner` names the reader in the message.
int ReadInt(std::string_view key, int defaultValue, int least = INT_MIN, int most = INT_MAX,
            Damaged damaged = Damaged::WriteDefault);
// Adds `value` to what is kept under key + "_Damaged".
void KeepDamaged(std::string_view key, const std::string& value);
// "Stored "key" in <file>": the start of every message about a stored value.
std::string Where(std::string_view key);

// An on/off switch: true when the stored value (or `defaultValue` when absent) is exactly 1. Any
// other value is reported once per key and value (`reader` names the component) and read as off,
// left as it is stored.
bool ReadSwitch(std::string_view key, int defaultValue, std::string_view reader);
void WriteSwitch(std::string_view key, bool on);

// n + 1 that stops at the top of the range instead of wrapping round.
inline int Incremented(int n) {
    return n == INT_MAX ? INT_MAX : n + 1;
}
// An index into a list of `count` entries (count > 0) from any running count: never negative.
inline std::size_t Wrapped(long long n, std::size_t count) {
    const long long c = static_cast<long long>(count);
    return static_cast<std::size_t>(((n % c) + c) % c);
}

}  // namespace game::stored_keys
