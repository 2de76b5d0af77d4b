#pragma once
// The backdrop behind the next-stage number: seen only once the whole stage is done.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Image;
}

namespace game {

class NextStageLabelBackground : public engine::Component {
public:
    void OnCreate() override;

    void OnStageProgressChanged(float progress);

private:
    engine::Ref<engine::Image> _image;

    static const bool _registered;
};

}  // namespace game
