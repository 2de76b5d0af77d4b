/*
 * Opens and closes the window on its own object from two segment events, and keeps the adverts in
 * step with it. SegmentMoveToNext opens the window and requests both adverts; SegmentStarted
 * closes the window and the "load_msg" advert. The window's own opened state is the only state
 * used to tell a repeat from a first call.
 */
#include "game/levels/ui/SegmentFinishedWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/Window.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/platform/CommonTools.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void SegmentFinishedWindow::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    SegmentsControllerEvents::SegmentMoveToNext.Add(this, &SegmentFinishedWindow::OnSegmentMoveToNext);
    SegmentsControllerEvents::SegmentStarted.Add(this, &SegmentFinishedWindow::OnSegmentStarted);
}

void SegmentFinishedWindow::OnSegmentMoveToNext() {
    // Raised on every frame of the wait; only the first opens.
    Window* window = _targetWindow.Get();
    // This check also keeps the adverts below to one request per opening.
    if (!window || window->IsOpened()) return;
    window->Open();
    PublisherBridge& bridge = PublisherBridge::Current();
    bridge.OpenAd("game_win");
    const auto [width, height, x, y] = CommonTools::GetNativeAdPosAndSize();
    bridge.OpenAdInRect("load_msg", width, height, x, y);
}

void SegmentFinishedWindow::OnSegmentStarted(SegmentView* /*segment*/, int index) {
    Window* window = _targetWindow.Get();
    // Index 0 starts a stage, so no segment result precedes it and the window is left alone.
    if (index == 0 || !window || !window->IsOpened()) return;
    window->Close();
    PublisherBridge::Current().CloseAd("load_msg");
}

const bool SegmentFinishedWindow::_registered = [] {
    engine::RegisterComponent<SegmentFinishedWindow>("SegmentFinishedWindow");
    return true;
}();

}  // namespace game
