/*
 * Enters canvases into the world's UiSystem and converts the current screen size into reference
 * units. Size divides the screen by ScaleFactor, and neither is cached, so both follow a screen
 * change on the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnCreate() {
    GetWorld().EnsureSystem<UiSystem>().AddCanvas(this);
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

float Canvas::ScaleFactor() const {
    // A zero or negative side can't be divided by or put through log2, so the canvas falls back to
    // one pixel per unit.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    if (expand)
        return std::min(static_cast<float>(Screen::Width()) / referenceResolution.x,
                        static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // have logs 1 and -1, which give a scale of 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

// The walk starts at the parent, so the object's own canvas doesn't count.
bool Canvas::IsRoot() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

static const auto registration = RegisterComponent<Canvas>("Canvas")
                                     .Field("referenceResolution", &Canvas::referenceResolution)
                                     .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                                     .Field("expand", &Canvas::expand)
                                     .Field("sortOrder", &Canvas::sortOrder);

}  // namespace engine
