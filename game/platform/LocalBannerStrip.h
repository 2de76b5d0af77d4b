#pragma once
// The banner advert of this machine: a strip `bannerHeight` canvas units tall (as a phone banner is
// a fixed size in density units) along the bottom edge, shown while the publisher bridge has the
// "banner" placement open. Each change is reported as the advertising service's banner status, in
// screen pixels as a real banner reports it (0 when gone). A height of 0 or less shows nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class LocalBannerStrip : public engine::Component {
public:
    int bannerHeight = 100;  // canvas units

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool IsShowing() const { return _showing; }

private:
    void Show(bool showing);

    engine::Ref<engine::RectTransform> _rect;
    bool _showing = false;
    bool _reportedBadHeight = false;

    static const bool _registered;
};

}  // namespace game
