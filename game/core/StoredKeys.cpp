/*
 * Reads integers from the settings store and repairs damaged ones. ReadInt returns a good value at
 * once and otherwise sorts the entry into absent, unreadable, out of range or text. A damaged
 * entry is reported with Where, copied aside by KeepDamaged and then overwritten or deleted by
 * Replace. The switch functions go through the plain GetInt and SetInt instead, so they repair
 * nothing.
 */
#include "game/core/StoredKeys.h"

#include <charconv>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace game::stored_keys {

std::string Where(std::string_view key) {
    const engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    return "Stored \"" + std::string(key) + "\"" +
           (settings ? " in " + settings->File().string() : std::string());
}

// Appends instead of overwriting: with "7" kept earlier, a damaged 12 leaves "7; 12".
void KeepDamaged(std::string_view key, const std::string& value) {
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    if (!settings) return;
    const std::string aside = std::string(key) + std::string(kDamagedSuffix);
    const std::string earlier = settings->GetString(aside);
    settings->SetString(aside, earlier.empty() ? value : earlier + "; " + value);
}

namespace {

// The old value is gone after this, so the caller must have read it out for KeepDamaged first.
void Replace(engine::StoredSettings& settings, std::string_view key, int defaultValue, Damaged damaged) {
    if (damaged == Damaged::Remove)
        settings.DeleteKey(key);
    else
        settings.SetInt(key, defaultValue);
}

// A limit left at its INT_MIN or INT_MAX default counts as open: least 0 alone gives "below 0",
// while 0 and 1 give "outside 0..1".
std::string Range(int least, int most) {
    if (most == INT_MAX) return "below " + std::to_string(least);
    if (least == INT_MIN) return "above " + std::to_string(most);
    return "outside " + std::to_string(least) + ".." + std::to_string(most);
}

}  // namespace

int ReadInt(std::string_view key, int defaultValue, int least, int most, Damaged damaged) {
    engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull();
    if (!settings) return defaultValue;
    // The common case in one query: an integer the game wrote (INT_MIN itself takes the long way).
    const int quick = settings->GetInt(key, INT_MIN);
    if (quick != INT_MIN && quick >= least && quick <= most) return quick;
    // An absent key is not damage: the default is returned but not written, so the key stays
    // absent.
    if (!settings->HasKey(key)) return defaultValue;
    const std::string fallback = "; " + std::to_string(defaultValue) +
                                 " is used (the value is kept under \"" + std::string(key) +
                                 std::string(kDamagedSuffix) + "\")";

    // Two different defaults come back unchanged only when the key does not hold a text.
    const bool isText = settings->GetString(key, "0") == settings->GetString(key, "1");
    if (!isText) {
        const int value = quick;
        // A second query with another default settles what INT_MIN meant: a stored INT_MIN comes
        // back again, while an unreadable entry now yields INT_MAX.
        if (value == INT_MIN && settings->GetInt(key, INT_MAX) == INT_MAX) {
            // The store has said once that it cannot read it; it is replaced, so it says so only once.
            engine::Log::Warning(Where(key) + " cannot be read as an integer" + fallback);
            KeepDamaged(key, "(unreadable integer)");
            Replace(*settings, key, defaultValue, damaged);
            return defaultValue;
        }
        // Only a stored INT_MIN can pass here, since every other value in range was returned by
        // the quick test.
        if (value >= least && value <= most) return value;
        engine::Log::Warning(Where(key) + " is " + std::to_string(value) + ", " + Range(least, most) +
                             fallback);
        KeepDamaged(key, std::to_string(value));
        Replace(*settings, key, defaultValue, damaged);
        return defaultValue;
    }

    const std::string text = settings->GetString(key);
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // The parse must use up the whole text: "12" does, "12px" stops after two characters, and "
    // 12" or "+12" fails at the start.
    if (!text.empty() && error == std::errc() && stop == end && parsed >= least && parsed <= most) {
        engine::Log::Warning(Where(key) + " is the text \"" + text + "\"; read as " + std::to_string(parsed) +
                             " and stored back as an integer");
        settings->SetInt(key, parsed);
        return parsed;
    }
    // Only chooses the wording: with limits 0 and 1, "5" is reported as outside 0..1 and "5a" as
    // not a whole number.
    const bool number = !text.empty() && error == std::errc() && stop == end;
    engine::Log::Warning(Where(key) + " is the text \"" + text + "\", " +
                         (number ? Range(least, most) : std::string("not a whole number")) + fallback);
    KeepDamaged(key, text);
    Replace(*settings, key, defaultValue, damaged);
    return defaultValue;
}

bool ReadSwitch(std::string_view key, int defaultValue, std::string_view reader) {
    const int value = GetInt(key, defaultValue);
    if (value != 0 && value != 1) {
        // Several components read the same key at start; one line per odd value is enough.
        static std::set<std::pair<std::string, int>> reported;
        // The reader is not part of the pair, so only the first component to meet a value is
        // named; a different odd value is reported anew.
        if (reported.insert({std::string(key), value}).second)
            engine::Log::Warning(std::string(reader) + ": stored setting \"" + std::string(key) + "\" is " +
                                 std::to_string(value) + ", not 0 or 1; read as off and left as it is");
    }
    return value == 1;
}

void WriteSwitch(std::string_view key, bool on) {
    SetInt(key, on ? 1 : 0);
}

}  // namespace game::stored_keys
