#pragma once
// The events of AttachementPoint, held apart from it so that other features can listen without
// including it. AttachementPoint derives from this struct, so AttachementPoint::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

class AttachementPoint;

struct AttachementPointEvents {
    static inline engine::Event<AttachementPoint*> Attached;
    static inline engine::Event<AttachementPoint*> Detached;
};

}  // namespace game
