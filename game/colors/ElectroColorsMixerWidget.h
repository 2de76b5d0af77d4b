#pragma once
// The colour-mixing hint of the gameplay screen (pictures of e.g. red + green = yellow). Each listed
// picture is tinted with its colour's interface colour at creation; the hint hides on the first stages
// and shows from the palette's mixerWidgetAppearLevel on, keeping its authored transparency until the
// first stage starts.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

class ElectroColorConfig;
class ElectroColorsConfig;

struct MixerImageToColorPair {
    engine::Ref<engine::Image> targetImage;
    ElectroColorConfig* sourceColor = nullptr;
};

class ElectroColorsMixerWidget : public engine::Component {
public:
    std::vector<MixerImageToColorPair> colorImagePairs;

    void OnCreate() override;

    void OnStageStarted(int stageId);

private:
    ElectroColorsConfig* _config = nullptr;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    static const bool _registered;
};

}  // namespace game
