#pragma once
// The stored on/off switches of the feedback, and how they are read: 1 is on, anything else off. A
// value other than 0 or 1 is reported once (it is read as off and left as stored).
#include <string_view>

namespace game::feedback_keys {

inline constexpr std::string_view kHapticsEnabled = "HapticsEnabled";
inline constexpr std::string_view kMusicEnabled = "MusicEnabled";
inline constexpr std::string_view kSfxEnabled = "SfxEnabled";

// True when the stored value (or `defaultValue` when absent) is exactly 1. `reader` names the
// component for the report of an odd value.
bool ReadSwitch(std::string_view key, int defaultValue, std::string_view reader);
void WriteSwitch(std::string_view key, bool on);

}  // namespace game::feedback_keys
