#pragma once
// A short flash over the whole view: soft and bright when a board is solved, red when a stage is
// lost. It never catches touches and is gone within `duration` seconds.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

namespace game {

class SegmentView;

class ScreenFlash : public engine::Component {
public:
    engine::Color solvedColor{0.75f, 1.0f, 0.85f, 0.35f};
    engine::Color failedColor{1.0f, 0.15f, 0.15f, 0.45f};
    float duration = 0.45f;

    void OnCreate() override;
    void OnUpdate() override;

    void Flash(const engine::Color& color);
    void OnSegmentFinished(SegmentView* segment, int index);
    void OnStageFinished(int stageId, bool success);

private:
    engine::Ref<engine::Image> _image;
    engine::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
    float _timer = -1.0f;

    static const bool _registered;
};

}  // namespace game
