/*
 * Turns anchors, pivots and scales into rectangles on the screen. FrameOf finds the outermost
 * canvas, lists the objects below it and applies UiFrame::Child from the top down, each step
 * turning the parent's origin, scale and rectangle into the child's. The other rectangle queries
 * go through it. Nothing is cached, so results reflect the current fields, at the cost of a walk
 * up the hierarchy per call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiRect UiFrame::ScreenRect() const {
    const Vec2 a = origin + scale * rect.min;
    const Vec2 b = origin + scale * rect.Max();
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    const Vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
}

namespace {

// The rectangle the child's anchors divide: the parent's, or (for the safe-area modes) the safe area or
// the whole screen brought into the parent's coordinates.
UiRect AnchorArea(const UiFrame& parent, SafeAreaMode mode) {
    // The conversion below divides by the parent's scale, so a zero or mirrored parent falls back
    // to its plain rectangle.
    if (mode == SafeAreaMode::None || parent.scale.x <= 0.0f || parent.scale.y <= 0.0f) return parent.rect;
    // Bleed uses these whole-screen corners as they are; Fit replaces them with the overlap of the
    // parent and the safe area.
    Vec2 lo{0.0f}, hi{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (mode == SafeAreaMode::Fit) {
        const UiRect own = parent.ScreenRect();
        lo = glm::max(own.min,
                      Vec2(static_cast<float>(Screen::SafeLeft()), static_cast<float>(Screen::SafeBottom())));
        hi = glm::min(own.Max(),
                      Vec2(static_cast<float>(Screen::SafeRight()), static_cast<float>(Screen::SafeTop())));
        // A parent wholly outside the safe area would put hi below lo. This makes the area empty
        // instead of negative.
        hi = glm::max(hi, lo);
    }
    // The inverse of screen = origin + scale * local.
    const Vec2 localLo = (lo - parent.origin) / parent.scale;
    const Vec2 localHi = (hi - parent.origin) / parent.scale;
    return {localLo, localHi - localLo};
}

}  // namespace

UiFrame UiFrame::Child(const RectTransform* child, const Vec2& localScale) const {
    // The local scale is dropped too: an object without a RectTransform hands its parent's frame
    // on unchanged.
    if (!child) return *this;
    const UiRect area = AnchorArea(*this, child->safeArea);
    const Vec2 anchorLow = area.min + child->anchorMin * area.size;
    const Vec2 anchorHigh = area.min + child->anchorMax * area.size;
    // In a parent 400 wide, anchors at 0 and 1 with a sizeDelta of -40 give a width of 360. Where
    // the anchors meet, their difference is zero and sizeDelta is the size.
    const Vec2 size = anchorHigh - anchorLow + child->sizeDelta;
    const Vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * child->pivot + child->anchoredPosition;
    UiFrame frame;
    // The pivot is placed with the parent's scale alone, and the object's own scale enters
    // afterwards, so scaling an object leaves its pivot where it was on the screen.
    frame.origin = origin + scale * pivotInParent;
    frame.scale = scale * localScale;
    // Local zero is the pivot: a width of 360 with a centred pivot runs from -180 to 180.
    frame.rect = {-child->pivot * size, size};
    return frame;
}

UiFrame UiFrame::ForCanvas(const Canvas* canvas) {
    UiFrame frame;
    if (canvas) {
        frame.scale = Vec2(canvas->ScaleFactor());
        frame.rect = {Vec2(0.0f), canvas->Size()};
    } else {
        frame.rect = {Vec2(0.0f),
                      Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
    }
    return frame;
}

Canvas* RectTransform::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Keeps climbing after a match, so the outermost canvas wins and a nested one starts no space
    // of its own.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return root;
}

UiFrame RectTransform::FrameOf(const GameObject& object) {
    // The chain from the root canvas (or the scene root outside any canvas) down to the object.
    const Canvas* canvas = RootCanvasOf(object);
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        // The canvas's object stays out of the chain because ForCanvas supplies its frame. A
        // RectTransform or local scale on that object therefore has no effect here.
        if (canvas && &t->GetGameObject() == &canvas->GetGameObject()) break;
        chain.push_back(&t->GetGameObject());
    }
    UiFrame frame = UiFrame::ForCanvas(canvas);
    // The chain was gathered from the object upwards, but Child needs the finished frame of the
    // parent, so it is applied in reverse.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Vec3& s = (*it)->GetTransform().LocalScale();
        frame = frame.Child((*it)->GetComponent<RectTransform>(), Vec2(s.x, s.y));
    }
    return frame;
}

UiRect RectTransform::ScreenRect() const {
    return FrameOf(GetGameObject()).ScreenRect();
}

UiRect RectTransform::LocalRect() const {
    return FrameOf(GetGameObject()).rect;
}

void RectTransform::SetSize(const Vec2& size) {
    const Transform* parent = GetTransform().Parent();
    const Vec2 parentSize = parent ? FrameOf(parent->GetGameObject()).rect.size : Vec2(0.0f);
    // Solves the size formula of Child for sizeDelta, taking the parent's rectangle as the anchor
    // area: a width of 360 in a parent of 400 with anchors 0 and 1 gives -40.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

void RectTransform::SetWidth(float width) {
    // SetSize writes both sides, so the present height is measured and passed back in.
    SetSize({width, Size().y});
}

void RectTransform::SetHeight(float height) {
    SetSize({Size().x, height});
}

// Stands above the component's registration so that the mode names exist before the safeArea field
// is registered.
static const bool safeAreaModes = [] {
    RegisterEnum<SafeAreaMode>(
        "SafeAreaMode",
        {{"None", SafeAreaMode::None}, {"Fit", SafeAreaMode::Fit}, {"Bleed", SafeAreaMode::Bleed}});
    return true;
}();

static const auto registration = RegisterComponent<RectTransform>("RectTransform")
                                     .Field("anchorMin", &RectTransform::anchorMin)
                                     .Field("anchorMax", &RectTransform::anchorMax)
                                     .Field("pivot", &RectTransform::pivot)
                                     .Field("anchoredPosition", &RectTransform::anchoredPosition)
                                     .Field("sizeDelta", &RectTransform::sizeDelta)
                                     .Field("safeArea", &RectTransform::safeArea);

}  // namespace engine
