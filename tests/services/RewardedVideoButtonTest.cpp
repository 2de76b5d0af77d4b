// A rewarded-advert button follows the advertising service's readiness each time its window opens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Window.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/services/RewardedVideoButton.h"
#include "tests/support/TestWorld.h"

namespace services_test {
namespace {

using game::RewardedVideoButton;
using game::RewardedVideoType;

// One window is opened four times under different service states, and the button and the reported
// location are checked after each opening. The last part destroys the button's object and opens
// the window once more.
TEST(RewardedVideoButton, IsInteractableExactlyWhenARewardedAdvertIsReadyAtEachOpening) {
    engine::Log::SetConsoleEnabled(false);
    testing_support::TestWorld world;
    game::LocalAdvertisingService ads;
    // The current service points at this local object, so it is set back to null before the test
    // ends.
    game::AdvertisingService::SetCurrent(&ads);
    std::vector<std::pair<RewardedVideoType, bool>> reported;
    RewardedVideoButton::RewardedLocation.Add(
        &reported, [&](RewardedVideoType type, bool ready) { reported.emplace_back(type, ready); });

    engine::GameObject* panel = world.World().CreateObject("Panel");
    panel->AddComponent<engine::CanvasGroup>();
    game::Window* window = panel->AddComponent<game::Window>();
    engine::GameObject* child = world.World().CreateObject("Offer");
    child->GetTransform().SetParent(&panel->GetTransform());
    engine::Button* button = child->AddComponent<engine::Button>();
    RewardedVideoButton* offer = child->AddComponent<RewardedVideoButton>();
    offer->adType = RewardedVideoType::GoldGift;
    world.Frames(1);
    EXPECT_TRUE(reported.empty());  // nothing is asked before the window opens

    struct Step {
        const char* name;
        bool ready;
        bool failing;
        bool interactable;
    };
    // Readiness goes on, off and on again, so a result remembered from an earlier opening would
    // fail. In the last step an advert is ready but the service fails, and failing wins: the
    // button must not be interactable.
    for (const Step step : {Step{"ready", true, false, true}, Step{"not ready", false, false, false},
                            Step{"ready again", true, false, true}, Step{"offline", true, true, false}}) {
        SCOPED_TRACE(step.name);
        ads.SetRewardedReady(step.ready);
        ads.SetFailing(step.failing);
        // Only reports from this opening may count: the comparison below needs exactly one pair,
        // so a second report would fail too.
        reported.clear();
        window->Open();
        EXPECT_EQ(button->interactable, step.interactable);
        EXPECT_EQ(reported, (std::vector<std::pair<RewardedVideoType, bool>>{
                                {RewardedVideoType::GoldGift, step.interactable}}));
        window->Close();
        world.Frames(1);
    }

    // Gone with its object: a later opening reaches nothing of it.
    world.World().Destroy(child);
    world.Frames(1);
    reported.clear();
    window->Open();
    EXPECT_TRUE(reported.empty());

    // The handler refers to the local list and is keyed by its address, so it is removed while the
    // list still exists.
    RewardedVideoButton::RewardedLocation.RemoveObject(&reported);
    world.World().Clear();
    game::AdvertisingService::SetCurrent(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace services_test
