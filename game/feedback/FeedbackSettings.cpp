/*
 * Turns stored integers into on/off switches and back, where only 1 counts as on.
 */
#include "game/feedback/FeedbackSettings.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/StoredKeys.h"

namespace game::feedback_keys {

// The default passes through the same test as a stored value. A stored 2 gives a warning and
// false, even when the default is 1.
bool ReadSwitch(std::string_view key, int defaultValue, std::string_view reader) {
    const int value = stored_keys::GetInt(key, defaultValue);
    if (value != 0 && value != 1) {
        // Several components read the same key at start; one line per odd value is enough.
        static std::set<std::pair<std::string, int>> reported;
        // insert reports true only for a new key and value pair, so a repeated 2 is logged once
        // but a later 3 is logged again.
        if (reported.insert({std::string(key), value}).second)
            engine::Log::Warning(std::string(reader) + ": stored setting \"" + std::string(key) + "\" is " +
                                 std::to_string(value) + ", not 0 or 1; read as off and left as it is");
    }
    return value == 1;
}

void WriteSwitch(std::string_view key, bool on) {
    stored_keys::SetInt(key, on ? 1 : 0);
}

}  // namespace game::feedback_keys
