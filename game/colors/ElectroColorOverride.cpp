/*
 * Looks up a replacement for an authored colour in the stored settings, falling back to the
 * authored one whenever the lookup fails.
 */
#include "game/colors/ElectroColorOverride.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

ElectroColorConfig* ApplyStoredColorOverride(const ElectroColorsConfig& palette, ElectroColorConfig* authored,
                                             std::string_view owner) {
    if (!authored) return authored;
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    // The key is the authored colour's id, so one stored entry affects each caller that passes
    // that colour.
    if (!settings || !settings->HasKey(authored->Id())) return authored;
    const int index = settings->GetInt(authored->Id(), INT_MIN);
    const int count = static_cast<int>(palette.colors.size());
    // With 5 colours, 4 is the last index accepted; 5, -1 and an index whose entry is null keep
    // the authored colour.
    if (index >= 0 && index < count && palette.colors[index]) return palette.colors[index];
    const std::string stored = index == INT_MIN ? "not a number" : std::to_string(index);
    engine::Log::Warning("Colour override \"" + authored->Id() + "\" of " + std::string(owner) + " is " +
                         stored + ", not an index into the palette of " + std::to_string(count) +
                         " colours; keeping \"" + authored->Id() + "\"");
    return authored;
}

}  // namespace game
