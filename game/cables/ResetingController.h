#pragma once
// Puts the running segment back the way it started, on the reset button during play or the restart
// button after a lost stage. At every segment start it lists the segment's resettable objects (active
// ones, in hierarchy order); a reset tells each to restore itself, then announces the restart:
// SegmentRestarted(true) after a reset during play (which also opens the "restart_game" advert),
// SegmentRestarted(false) after a restart following a failure.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IResetable.h"
#include "game/core/events/ResetingControllerEvents.h"

namespace game {

class SegmentView;

class ResetingController : public engine::Component, public ResetingControllerEvents {
public:
    void OnCreate() override;

    void OnSegmentStarted(SegmentView* segment, int index);
    void OnSegmentResetRequested();
    void OnSegmentResetAfterFailRequested();

    // The resettable objects of the running segment that still exist.
    std::vector<IResetable*> GetResetableObjects() const;

private:
    void ResetAll();

    // Each with its component, so that one destroyed meanwhile is skipped.
    std::vector<std::pair<engine::Ref<engine::Component>, IResetable*>> _resetableObjectsOnSegment;

    static const bool _registered;
};

}  // namespace game
