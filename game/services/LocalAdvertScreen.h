#pragma once
// The advert screen of this machine's publisher bridge and advertising service: while a full-screen
// advert or an interstitial is up, a panel covers the whole game (touches go no further), counts the
// seconds down and, after `screenCloseAfterSeconds`, offers a close button. Closing a rewarded advert
// before its end means "not watched"; an advert that runs to its end is watched. The music steps back
// while it shows (MusicController listens to the adverts' open and close).
//
// The screen is off unless SetEnabled(true): the game turns it on in a window, and leaves it off for
// headless runs, tests and the level bot, whose adverts finish at once (AdsConfig.localAdvertSeconds).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class AdsConfig;

class LocalAdvertScreen : public engine::Component {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Set in the template.
    engine::Ref<engine::CanvasGroup> panel;
    engine::Ref<engine::Label> countdownLabel;
    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> hintLabel;
    engine::Ref<engine::GameObject> closeButton;

    void OnCreate() override;
    void OnUpdate() override;

    // The close button: ends the advert on the screen now.
    void OnCloseClicked();
    bool IsShown() const { return _shown; }
    bool IsCloseOffered() const { return _closeOffered; }

private:
    void Show(bool shown);
    void OfferClose(bool offered);

    AdsConfig* _config = nullptr;
    engine::Ref<engine::Button> _close;
    bool _shown = false;
    bool _closeOffered = false;
    // Which advert is up (location and kind), and for how long it has been.
    std::string _showing;
    float _shownFor = 0.0f;

    static const bool _registered;
};

}  // namespace game
