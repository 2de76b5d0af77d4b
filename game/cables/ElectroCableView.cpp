/*
 * Collects the attachment points found beneath the cable's object once, at creation, and forwards
 * each later on/off switch to that same list.
 */
#include "game/cables/ElectroCableView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"

namespace game {

void ElectroCableView::OnCreate() {
    for (AttachementPoint* point : GetGameObject().GetComponentsInChildren<AttachementPoint>(true))
        _attachablePoints.emplace_back(point);
}

void ElectroCableView::ToggleAttachementPoints(bool canAttach) {
    // A reference that no longer resolves to a point is skipped.
    for (const auto& point : _attachablePoints)
        if (AttachementPoint* p = point.Get()) p->ToggleAttaching(canAttach);
}

const bool ElectroCableView::_registered = [] {
    engine::RegisterComponent<ElectroCableView>("ElectroCableView");
    return true;
}();

}  // namespace game
