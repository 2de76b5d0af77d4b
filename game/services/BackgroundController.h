#pragma once
// The backdrop behind the banner advert: as tall as the banner plus a 10-pixel margin above and below,
// following every banner status change (and the last known height when it is created later).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class BackgroundController : public engine::Component {
public:
    engine::Ref<engine::GameObject> backgroundImage;  // set in the scene

    // The last banner height received by any backdrop, for the life of the process.
    static inline int backgroundLastHeight = 0;

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateBackground(int adHeight);

private:
    engine::Ref<engine::RectTransform> backgroundRect;

    static const bool _registered;
};

}  // namespace game
