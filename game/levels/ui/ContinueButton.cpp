/*
 * Turns a button click into a request for the next segment or stage, with a timer that filters
 * early clicks. Opening the parent window rearms the timer, OnUpdate runs it down, and
 * OnButtonClicked refuses to act until it has reached zero. The stage path also switches adverts.
 */
#include "game/levels/ui/ContinueButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Window.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void ContinueButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    _parentWindow = GetGameObject().GetComponentInParent<Window>(true);
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
    if (Window* window = _parentWindow.Get()) window->Opened.Add(this, [this] { OnWindowOpened(); });
}

void ContinueButton::OnUpdate() {
    // It keeps falling below zero, which is harmless because only its sign matters: from 1.0 at
    // 0.25 s a frame, clicks pass from the fourth update on.
    _interactiveTimer -= engine::Time::DeltaTime();
}

void ContinueButton::OnButtonClicked() {
    if (_interactiveTimer > 0.0f) return;
    if (ContinueButtonType == ContinueButtonTypeEnum::Segment) {
        engine::Log::Debug("segment invoke");
        RequestNextSegment.Raise();
        // Leaves before the advert calls, which belong to stage changes only.
        return;
    }
    RequestNextStage.Raise();
    PublisherBridge& bridge = PublisherBridge::Current();
    if (_isSuccess) bridge.OpenAd("level_win");
    // Closed after a won and a lost stage alike, unlike the advert above.
    bridge.CloseAd("load_msg");
}

const bool ContinueButton::_registered = [] {
    engine::RegisterEnum<ContinueButtonTypeEnum>(
        "ContinueButtonTypeEnum",
        {{"Stage", ContinueButtonTypeEnum::Stage}, {"Segment", ContinueButtonTypeEnum::Segment}});
    engine::RegisterComponent<ContinueButton>("ContinueButton")
        .Field("ContinueButtonType", &ContinueButton::ContinueButtonType)
        .Field("_isSuccess", &ContinueButton::_isSuccess)
        .Field("InteractiveTimer", &ContinueButton::InteractiveTimer);
    return true;
}();

}  // namespace game
