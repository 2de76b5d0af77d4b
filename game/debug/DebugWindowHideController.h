#pragma once
// Keeps an interface group invisible while the testers asked the panel to hide the interface. It only
// forces: once showing is asked for again, the group's own logic brings its opacity back.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class DebugWindowHideController : public engine::Component {
public:
    void OnCreate() override;
    void OnAfterUpdate() override;

    bool IsHiding() const { return _hiding; }

private:
    void OnRequestHideUI() { _hiding = true; }
    void OnRequestShowUI() { _hiding = false; }

    engine::Ref<engine::CanvasGroup> _group;
    bool _hiding = false;

    static const bool _registered;
};

}  // namespace game
