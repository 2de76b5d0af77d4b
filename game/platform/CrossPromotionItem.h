#pragma once
// The publisher's cross-promotion item on the main menu. Its look is the publisher's; the game only
// shows and hides it. With an interface group on its object the group is shown or hidden (so it keeps
// its place in the layout); without one the object itself is switched on or off.
#include "engine/scene/Component.h"

namespace game {

class CrossPromotionItem : public engine::Component {
public:
    void SetVisible(bool visible);
    bool IsVisible() const { return _visible; }

private:
    bool _visible = true;
};

}  // namespace game
