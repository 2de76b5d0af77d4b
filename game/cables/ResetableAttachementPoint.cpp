/*
 * Looks up the AttachementPoint on its own object once, at creation, and forces it to detach on
 * reset; if none was found, or it has since been destroyed, a reset does nothing.
 */
#include "game/cables/ResetableAttachementPoint.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"

namespace game {

void ResetableAttachementPoint::OnCreate() {
    _attachementPoint = GetGameObject().GetComponent<AttachementPoint>();
}

void ResetableAttachementPoint::ResetObject() {
    if (AttachementPoint* point = _attachementPoint.Get()) point->ForceDetach();
}

const bool ResetableAttachementPoint::_registered = [] {
    engine::RegisterComponent<ResetableAttachementPoint>("ResetableAttachementPoint");
    return true;
}();

}  // namespace game
