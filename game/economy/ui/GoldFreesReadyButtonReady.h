#pragma once
// The home screen's free-gold button: gold for watching the "home_mfzs" advert, a few times a day.
// Each stage spawn checks it: hidden while the advert cannot play; otherwise a day check runs first
// (it may refill the day's uses) and the button shows while uses are left. A paid use counts down the
// stored uses and hides the button at 0; a click asks for the advert and leaves the button as it is.
//
// Stored: "FreeCoinsCurDay", the uses left today.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/GoldFreesReadyButtonReadyEvents.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class GoldConfig;
class StageConfig;

class GoldFreesReadyButtonReady : public engine::Component, public GoldFreesReadyButtonReadyEvents {
public:
    static constexpr std::string_view FreeCoinsCurDayKey = "FreeCoinsCurDay";

    void OnCreate() override;

    void OnButtonClicked();
    void OnRequestStageSpawn(int stageId, StageConfig* stageConfig);
    void OnFreeGoldsForAdRequested();
    void OnNewDayRequested();

    bool IsShown() const { return _shown; }
    int FreeCoinsTimesCurDay() const { return _freeCoinsTimesCurDay; }

private:
    void SetShown(bool shown);
    int PerDay() const;
    // Uses left today as stored (the field when nothing is stored).
    int UsesLeft() const;

    GoldConfig* _config = nullptr;
    engine::Ref<engine::Button> _buttonCached;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    int _freeCoinsTimesCurDay = 0;
    bool _shown = false;

    static const bool _registered;
};

}  // namespace game
