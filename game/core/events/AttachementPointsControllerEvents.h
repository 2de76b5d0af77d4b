#pragma once
// The events of AttachementPointsController, held apart from it so that other features can listen without
// including it. AttachementPointsController derives from this struct, so AttachementPointsController::<event>
// names the same event.
#include "engine/core/Event.h"

namespace game {

class AttachementPoint;

struct AttachementPointsControllerEvents {
    // The socket in reach of the dragged plug, or none.
    static inline engine::Event<AttachementPoint*> ClosestAttachementPointChanged;
};

}  // namespace game
