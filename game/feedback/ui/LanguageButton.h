#pragma once
// The settings window's language choice. At creation it sets the game's language: the one the player
// chose before (stored "Language"), else the system's locale. A click moves to the next language and
// stores the choice; every text on screen follows at once.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class LanguageButton : public engine::Component {
public:
    static constexpr const char* kStoredKey = "Language";

    void OnCreate() override;
    void OnButtonClicked();

    // The stored choice when it names a language with a table, else the system locale's.
    static void ApplyStartLanguage();

private:
    void ShowCurrent();

    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
