/*
 * Fits a backdrop image behind the advert banner. It subscribes to the advertising service's
 * banner status, and every reported height resizes and moves the backdrop. The last height is
 * remembered so that a component created with one already set can lay itself out at once.
 */
#include "game/services/BackgroundController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/AdvertisingService.h"

namespace game {

void BackgroundController::OnCreate() {
    engine::Log::Info("BackgroundController: creating");
    if (backgroundImage) backgroundRect = backgroundImage->GetComponent<engine::RectTransform>();
    // Only logged: the component still subscribes, and UpdateBackground then skips the layout.
    if (!backgroundRect)
        engine::Log::Error("BackgroundController " + GetGameObject().Path() +
                           ": backgroundImage has no RectTransform");
    engine::Log::Info("BackgroundController: registering for banner status changes");
    AdvertisingService::BannerStatusChanged.Add(this, &BackgroundController::UpdateBackground);
    if (backgroundLastHeight > 0) {
        engine::Log::Info("BackgroundController: restoring the backdrop for a banner " +
                          std::to_string(backgroundLastHeight) + " high");
        UpdateBackground(backgroundLastHeight);
    }
    engine::Log::Info("BackgroundController: created");
}

void BackgroundController::OnDestroy() {
    engine::Log::Info("BackgroundController: unregistering from banner status changes");
}

void BackgroundController::UpdateBackground(int adHeight) {
    engine::Log::Info("BackgroundController: banner height " + std::to_string(adHeight));
    backgroundLastHeight = adHeight;
    // Adds 20 pixels to a visible banner, so 100 gives 120; zero or a negative height means no
    // banner and gives 0.
    const int h = adHeight <= 0 ? 0 : adHeight + 20;
    engine::Log::Info("BackgroundController: backdrop height " + std::to_string(h));
    if (engine::RectTransform* rect = backgroundRect.Get()) {
        // The banner's height is in screen pixels; the backdrop is laid out in its canvas's units.
        const engine::Canvas* canvas = rect->GetGameObject().GetComponentInParent<engine::Canvas>(true);
        // At a scale factor of 2, those 120 pixels become a height of 60 units and a y of (60 -
        // 10) * 0.5 = 25. Without a canvas or a positive scale, one pixel counts as one unit,
        // which also avoids dividing by 0.
        const float units = canvas && canvas->ScaleFactor() > 0.0f ? 1.0f / canvas->ScaleFactor() : 1.0f;
        rect->SetHeight(static_cast<float>(h) * units);
        rect->anchoredPosition.y = h > 0 ? (static_cast<float>(h) * 0.5f - 10.0f) * units : 0.0f;
    }
    // Switched on even when the banner is gone; the backdrop is then hidden by its zero height,
    // not by being inactive.
    if (backgroundImage) backgroundImage->SetActive(true);
}

const bool BackgroundController::_registered = [] {
    engine::RegisterComponent<BackgroundController>("BackgroundController")
        .Field("backgroundImage", &BackgroundController::backgroundImage);
    return true;
}();

}  // namespace game
