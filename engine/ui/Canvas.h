#pragma once
// The root of an interface: its rectangle is the whole screen, measured in reference units. The
// interface is authored at `referenceResolution` and scaled to the real screen; `matchWidthOrHeight`
// says which side the scale follows (0 the width, 1 the height, between: a blend in log space).
// Canvases draw in `sortOrder` (higher on top); a canvas below another canvas is part of the outer one.
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    // Instead of matching: the scale that fits the reference resolution inside the screen, so the
    // canvas is at least the reference size on both sides (taller phones and tablets get more room,
    // never less).
    bool expand = false;
    int sortOrder = 0;

    void OnCreate() override;
    void OnDestroy() override;

    // Screen pixels per reference unit at the current screen size.
    float ScaleFactor() const;
    // The canvas rectangle in reference units (origin bottom-left).
    Vec2 Size() const;
    // False for a canvas that lies inside another one.
    bool IsRoot() const;
};

}  // namespace engine
