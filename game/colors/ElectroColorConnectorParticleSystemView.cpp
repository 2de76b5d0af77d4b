/*
 * Ties a particle system to the point above it: the point's connector supplies the start colour,
 * and plug or pull reports request a burst. Those reports are shared by all points, so each
 * handler compares the reported point with the one found at creation. The request is a flag that
 * OnAfterUpdate consumes.
 */
#include "game/colors/ElectroColorConnectorParticleSystemView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/IColoredPoint.h"
#include "game/core/events/AttachementPointEvents.h"

namespace game {

void ElectroColorConnectorParticleSystemView::OnCreate() {
    engine::ParticleSystem* particles = GetGameObject().GetComponent<engine::ParticleSystem>();
    _particleSystem = particles;
    // Points into the particle system itself, so it may be used only while _particleSystem still
    // holds.
    _mainModule = particles ? &particles->main : nullptr;
    if (!particles)
        engine::Log::Error("ElectroColorConnectorParticleSystemView on " + GetGameObject().Path() +
                           " has no particle system on its object; it shows nothing");
    IColoredPoint* point = GetGameObject().GetComponentInParent<IColoredPoint>(true);
    // The point is found through its interface; the cast reaches the component behind it, whose
    // Ref later tells whether the raw point pointer is still valid. With no point found, the cast
    // gives null and the Ref stays empty.
    _parentPointAlive = dynamic_cast<engine::Component*>(point);
    _parentAttachementPoint = point ? point->GetPoint() : nullptr;
    if (ElectroColorConnector* connector = point ? point->GetColorConnector() : nullptr)
        connector->ColorChanged.Add(this, &ElectroColorConnectorParticleSystemView::OnConnectorColorChanged);
    AttachementPointEvents::Attached.Add(this, &ElectroColorConnectorParticleSystemView::OnPointAttached);
    AttachementPointEvents::Detached.Add(this, &ElectroColorConnectorParticleSystemView::OnPointDetached);
}

void ElectroColorConnectorParticleSystemView::OnConnectorColorChanged(ElectroColorConfig* newColor) {
    _currentColor = newColor;
    // A null colour is remembered but leaves the particles' start colour as it was.
    if (newColor && _mainModule && _particleSystem) _mainModule->startColor = newColor->particlesColor;
}

void ElectroColorConnectorParticleSystemView::OnPointAttached(AttachementPoint* point) {
    // The null test keeps a null report from matching a missing parent point, and the Ref test
    // keeps a new point that reuses a destroyed one's address from matching.
    if (point && point == _parentAttachementPoint && _parentPointAlive) _triggerScheduled = true;
}

void ElectroColorConnectorParticleSystemView::OnPointDetached(AttachementPoint* point) {
    if (point && point == _parentAttachementPoint && _parentPointAlive) _triggerScheduled = true;
}

void ElectroColorConnectorParticleSystemView::OnAfterUpdate() {
    if (!_triggerScheduled) return;
    // Cleared before the particle system is checked, so a request is dropped, not kept for later
    // frames, when that system is gone.
    _triggerScheduled = false;
    if (engine::ParticleSystem* particles = _particleSystem.Get()) particles->Play();
}

const bool ElectroColorConnectorParticleSystemView::_registered = [] {
    engine::RegisterComponent<ElectroColorConnectorParticleSystemView>(
        "ElectroColorConnectorParticleSystemView");
    return true;
}();

}  // namespace game
