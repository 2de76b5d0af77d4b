/*
 * Destroys the game object carrying this component in OnStart, and registers the component type
 * under its name.
 */
#include "game/levels/SegmentDebugFrameView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"

namespace game {

void SegmentDebugFrameView::OnStart() {
    GetWorld().Destroy(&GetGameObject());
}

static const auto registration = engine::RegisterComponent<SegmentDebugFrameView>("SegmentDebugFrameView");

}  // namespace game
