#pragma once
// The colour-blind glyph of an interface picture (the mixing hint's swatches): the Image on the same
// object takes `color`'s glyph sprite and is drawn only while the colour-blind mode is on.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace game {

class ElectroColorConfig;

class ColorGlyphImage : public engine::Component {
public:
    ElectroColorConfig* color = nullptr;

    void OnCreate() override;

    bool IsShowing() const;

private:
    void OnModeChanged(bool on);

    engine::Ref<engine::Image> _image;

    static const bool _registered;
};

}  // namespace game
