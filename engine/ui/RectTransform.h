#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle:
//   - anchorMin / anchorMax: corners of the anchor area, as fractions of the parent's rectangle;
//   - sizeDelta: the rectangle's size minus the anchor area's (the plain size when both anchors meet);
//   - pivot: the point of the rectangle (fractions of its size) that anchoredPosition places;
//   - anchoredPosition: the pivot's offset from the anchor reference point (the anchor area's point
//     at the pivot's fractions).
// Units are the canvas's reference units; the object's Transform local scale scales the rectangle
// (and everything below it) about the pivot. Objects without a RectTransform take their parent's.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class RectTransform;

// How an object's anchor area relates to the device's safe area (see Screen):
//   - None: the parent's rectangle, as usual;
//   - Fit: the part of the parent's rectangle inside the safe area (a window's content);
//   - Bleed: the whole screen, whatever the parent (a backdrop or dim that runs under a notch).
enum class SafeAreaMode { None, Fit, Bleed };

// How an object's interface space lies on the screen: screen = origin + scale × local, with local
// coordinates measured from the object's pivot; `rect` is its rectangle in those coordinates.
struct UiFrame {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    UiRect rect;

    UiRect ScreenRect() const;
    // The frame of a child laid out by `child` (or the same frame when it has none).
    UiFrame Child(const RectTransform* child, const Vec2& localScale) const;
    // The frame of a root canvas (or of the bare screen when there is none).
    static UiFrame ForCanvas(const Canvas* canvas);
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};
    SafeAreaMode safeArea = SafeAreaMode::None;

    // The rectangle on the screen, in pixels.
    UiRect ScreenRect() const;
    // The rectangle in its own units, relative to the pivot.
    UiRect LocalRect() const;
    Vec2 Size() const { return LocalRect().size; }
    // Resizes while keeping the anchors (sizeDelta is adjusted).
    void SetSize(const Vec2& size);
    void SetWidth(float width);
    void SetHeight(float height);

    // The frame of any object inside an interface, worked out from the root canvas down.
    static UiFrame FrameOf(const GameObject& object);
    // The root canvas above an object (nullptr outside any canvas).
    static Canvas* RootCanvasOf(const GameObject& object);
};

}  // namespace engine
