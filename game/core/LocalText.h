#pragma once
// Puts a text of the player's language on a label: the language table's entry `key` (with its "{i}"
// filled from `args`), or, where no table has the key (a world without the game's text tables),
// `fallback` as it stands.
#include <string>
#include <vector>

#include "engine/core/Localization.h"
#include "engine/ui/Label.h"

namespace game {

inline void ShowText(engine::Label& label, const std::string& key, const std::string& fallback,
                     std::vector<std::string> args = {}) {
    if (engine::Localization::HasText(key)) {
        label.SetLocalized(key, std::move(args));
    } else {
        label.textKey.clear();
        label.text = fallback;
    }
}

// A literal text (a number): no key, so a language change leaves it alone.
inline void ShowLiteral(engine::Label& label, std::string text) {
    label.textKey.clear();
    label.text = std::move(text);
}

}  // namespace game
