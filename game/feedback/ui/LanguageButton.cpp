/*
 * Chooses the game's language at creation and steps through the available ones on each click. The
 * static start step can run without a button; the click handler changes the language, stores it
 * and refreshes the label that names it.
 */
#include "game/feedback/ui/LanguageButton.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Localization.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {

void LanguageButton::ApplyStartLanguage() {
    using engine::Localization;
    // The system's language is the fallback, replaced below only by a stored choice that
    // Localization still has.
    std::string language = Localization::LanguageForLocale(Localization::SystemLocale());
    if (engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull()) {
        const std::string stored = settings->GetString(kStoredKey);
        if (Localization::Has(stored)) language = stored;
    }
    Localization::SetLanguage(language);
}

void LanguageButton::OnCreate() {
    ApplyStartLanguage();
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, [this] { OnButtonClicked(); });
    else
        engine::Log::Error("LanguageButton " + GetGameObject().Path() + ": no Button on its object");
    ShowCurrent();
}

void LanguageButton::OnButtonClicked() {
    using engine::Localization;
    const std::vector<std::string> languages = Localization::Languages();
    // front() below needs at least one language.
    if (languages.empty()) return;
    auto it = std::find(languages.begin(), languages.end(), Localization::Language());
    // The condition also moves `it` forward, so *it is already the next language. With en, de, fr:
    // en gives de, while fr reaches the end and wraps to en. A current language not in the list
    // also gives en, and the short circuit keeps the end iterator from being advanced.
    const std::string next = (it == languages.end() || ++it == languages.end()) ? languages.front() : *it;
    Localization::SetLanguage(next);
    // Without settings the language still changes, but the choice is not stored.
    if (engine::StoredSettings* settings = engine::StoredSettings::CurrentOrNull())
        settings->SetString(kStoredKey, next);
    ShowCurrent();
}

// Only labels with this key are touched; other child labels keep their text.
void LanguageButton::ShowCurrent() {
    for (engine::Label* label : GetGameObject().GetComponentsInChildren<engine::Label>(true))
        if (label->textKey == "settings.language")
            label->SetLocalized("settings.language", {"@language.name"});
}

const bool LanguageButton::_registered = [] {
    engine::RegisterComponent<LanguageButton>("LanguageButton");
    return true;
}();

}  // namespace game
