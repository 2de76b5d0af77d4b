#pragma once
// Makes a socket's visual blink while its point is the socket the dragged plug would go into. Set up
// only when its object is shown at creation.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
}

namespace game {

class AttachementPoint;

class AttachementPointBlinkController : public engine::Component {
public:
    void OnCreate() override;

    void ToggleBlinking(bool shouldBlink);
    void OnClosestAttachementPointChanged(AttachementPoint* point);

private:
    engine::Ref<engine::Renderer> _meshRenderer;
    engine::Ref<AttachementPoint> _parentAttachementPoint;

    static const bool _registered;
};

}  // namespace game
