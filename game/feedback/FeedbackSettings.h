#pragma once
// The stored on/off switches of the feedback, read and written with stored_keys::ReadSwitch and
// WriteSwitch.
#include <string_view>

namespace game::feedback_keys {

inline constexpr std::string_view kHapticsEnabled = "HapticsEnabled";
inline constexpr std::string_view kMusicEnabled = "MusicEnabled";
inline constexpr std::string_view kSfxEnabled = "SfxEnabled";

}  // namespace game::feedback_keys
