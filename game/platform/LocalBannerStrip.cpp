/*
 * Each update asks the current publisher bridge whether "banner" is open and compares the answer
 * with the strip's own state; only a difference leads to Show. Show changes the canvas group, the
 * rectangle and the reported height together. OnDestroy takes the same path, so a strip destroyed
 * while visible still reports a height of 0.
 */
#include "game/platform/LocalBannerStrip.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/AdvertisingService.h"
#include "game/platform/LocalAdvertisingService.h"
#include "game/platform/LocalPublisherBridge.h"

namespace game {

void LocalBannerStrip::OnCreate() {
    _rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (engine::CanvasGroup* group = GetGameObject().GetComponent<engine::CanvasGroup>()) group->Hide();
}

void LocalBannerStrip::OnDestroy() {
    if (_showing) Show(false);
}

void LocalBannerStrip::OnUpdate() {
    // The cast gives null for a bridge of another kind; that counts as closed, so a strip already
    // showing is withdrawn.
    const auto* bridge = dynamic_cast<const LocalPublisherBridge*>(&PublisherBridge::Current());
    bool wanted = bridge && bridge->IsAdOpen("banner");
    if (wanted && bannerHeight <= 0) {
        if (!_reportedBadHeight)
            engine::Log::Warning("LocalBannerStrip " + GetGameObject().Path() + ": bannerHeight " +
                                 std::to_string(bannerHeight) + " is not above 0; no banner is shown");
        // Never cleared, so the warning appears once per component and not on every frame.
        _reportedBadHeight = true;
        wanted = false;
    }
    if (wanted != _showing) Show(wanted);
}

void LocalBannerStrip::Show(bool showing) {
    _showing = showing;
    if (engine::CanvasGroup* group = GetGameObject().GetComponent<engine::CanvasGroup>())
        group->SetShown(showing);
    const engine::Canvas* canvas = GetGameObject().GetComponentInParent<engine::Canvas>(true);
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    if (engine::RectTransform* rect = _rect.Get()) rect->SetHeight(static_cast<float>(bannerHeight));
    // Canvas units become whole pixels: 75 units at a scale of 1.5 is 112.5, which lround takes to
    // 113.
    const int height = showing ? static_cast<int>(std::lround(static_cast<float>(bannerHeight) * scale)) : 0;
    if (auto* ads = dynamic_cast<LocalAdvertisingService*>(&AdvertisingService::Current()))
        ads->SetBannerHeight(height);
    else
        AdvertisingService::BannerStatusChanged.Raise(height);
}

const bool LocalBannerStrip::_registered = [] {
    engine::RegisterComponent<LocalBannerStrip>("LocalBannerStrip")
        .Field("bannerHeight", &LocalBannerStrip::bannerHeight);
    return true;
}();

}  // namespace game
