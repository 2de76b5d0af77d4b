/*
 * Maps keys to their content names and digits to keys. One table, indexed by the KeyCode value,
 * serves both KeyCodeName and the enum registration, so the two agree on each name.
 */
#include "engine/input/KeyCode.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/TypeRegistry.h"

namespace engine {
namespace {

// The order must follow the enum: Alpha0 has the value 15 and its name is entry 15. The assertion
// below checks only the number of names, so two swapped entries would still compile.
constexpr std::string_view kNames[] = {
    "None",       "Backspace", "Tab",        "Return",      "Escape",
    "Space",      "Delete",    "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Alpha0",     "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
    "Alpha5",     "Alpha6",    "Alpha7",     "Alpha8",      "Alpha9",
    "A",          "B",         "C",          "D",           "E",
    "F",          "G",         "H",          "I",           "J",
    "K",          "L",         "M",          "N",           "O",
    "P",          "Q",         "R",          "S",           "T",
    "U",          "V",         "W",          "X",           "Y",
    "Z",          "F1",        "F2",         "F3",          "F4",
    "F5",         "F6",        "F7",         "F8",          "F9",
    "F10",        "F11",       "F12",
};
static_assert(std::size(kNames) == kKeyCodeCount, "every key needs its content name");

// The lambda runs during static initialisation; the variable exists only to trigger it.
const bool registered = [] {
    std::vector<std::pair<std::string, KeyCode>> values;
    for (int i = 0; i < kKeyCodeCount; ++i)
        values.emplace_back(std::string(kNames[i]), static_cast<KeyCode>(i));
    RegisterEnum<KeyCode>("KeyCode", std::move(values));
    return true;
}();

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCodeCount ? kNames[index] : kNames[0];
}

KeyCode DigitKey(int digit) {
    if (digit < 0 || digit > 9) return KeyCode::None;
    // Relies on Alpha0 to Alpha9 being consecutive: digit 7 gives 15 + 7 = 22, which is Alpha7.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
}

}  // namespace engine
