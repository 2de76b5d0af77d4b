/*
 * Layout, hit testing and drawing share one recursive walk over the canvases, which computes
 * frames, applies layout groups and hands each enabled graphic to a visitor with its inherited
 * opacity and touch blocking. Raycast, UpdateLayout and CollectDrawList differ in the visitor they
 * pass. OnFrameStart hit-tests the pointer, remembers the button a press began on until the
 * release, and reports to the input system before a click runs. Canvases and buttons are held as
 * Ref and looked up at use, since they may be gone by then.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Input is made first, so that its frame start runs before ours.
UiSystem::UiSystem(World& world) : _input(&world.EnsureSystem<InputSystem>()) {}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), Ref<Canvas>(canvas)) == _canvases.end())
        _canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Entries whose canvas no longer exists are swept out along with the one asked for.
    std::erase_if(_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : _canvases)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    // The stable sort keeps canvases of equal sortOrder in the order they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::Walk(const std::function<void(const Visit&)>& visit) {
    for (Canvas* canvas : Canvases())
        WalkObject(canvas->GetGameObject(), canvas, UiFrame::ForCanvas(canvas), 1.0f, true, visit);
}

// Opacity and blocking are passed by value, so a group's changes reach this object's graphics and
// its descendants but not its siblings.
void UiSystem::WalkObject(GameObject& object, const Canvas* canvas, const UiFrame& parentFrame, float alpha,
                          bool blocks, const std::function<void(const Visit&)>& visit) {
    if (!object.ActiveInHierarchy()) return;
    UiFrame frame = parentFrame;
    // The canvas's own object already has its frame from ForCanvas; a Child step here would apply
    // its rectangle and scale on top of that.
    if (&object != &canvas->GetGameObject()) {
        const Vec3& s = object.GetTransform().LocalScale();
        frame = parentFrame.Child(object.GetComponent<RectTransform>(), Vec2(s.x, s.y));
    }
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        // Nested groups multiply, so 0.5 inside 0.5 leaves 0.25. Once one group lets touches
        // through, no group below it can block them again.
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        blocks = blocks && group->blocksRaycasts;
    }
    // Groups arrange before the loop over the children, whose frames are computed from their
    // transforms only afterwards.
    for (LayoutGroup* layout : object.GetComponents<LayoutGroup>())
        if (layout->Enabled()) layout->Arrange(frame.rect);
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled()) visit({graphic, canvas, frame, alpha, blocks});
    for (const Transform* child : object.GetTransform().Children())
        WalkObject(child->GetGameObject(), canvas, frame, alpha, blocks, visit);
}

// Layout is a side effect of the walk, so a visitor that does nothing is enough.
void UiSystem::UpdateLayout() {
    Walk([](const Visit&) {});
}

Graphic* UiSystem::Raycast(const Vec2& screen) {
    Graphic* top = nullptr;
    // Later visits draw on top, so the last hit wins.
    Walk([&](const Visit& v) {
        if (v.graphic->raycastTarget && v.blocksRaycasts && v.frame.ScreenRect().Contains(screen))
            top = v.graphic;
    });
    return top;
}

// Disabled buttons are passed over and the climb goes on to the next one above. A button that is
// not interactable is still returned; OnFrameStart checks that at the release.
Button* UiSystem::ButtonFor(const Graphic* graphic) {
    if (!graphic) return nullptr;
    for (const Transform* t = &graphic->GetTransform(); t; t = t->Parent())
        for (Button* button : t->GetGameObject().GetComponents<Button>())
            if (button->IsActiveAndEnabled()) return button;
    return nullptr;
}

void UiSystem::OnFrameStart() {
    const Vec2 pointer = _input->PointerPosition();
    const bool touching = _input->PointerDown() || _input->PointerHeld() || _input->PointerUp();
    if (!touching && _tested && pointer == _testedAt) {
        // Nobody touches and nothing moved: no press to follow and the last hit test stands, so the
        // interface is not walked (headless runs and a still finger cost nothing here). A touch that
        // starts tests afresh, whatever changed under the pointer meanwhile.
        _gestureCaught = false;
        _pressTarget.Reset();
        if (Button* previous = _pressedLook.Get()) previous->_pressed = false;
        _pressedLook.Reset();
        _input->SetUiState(_pointerOver, _gestureCaught);
        return;
    }
    _tested = true;
    _testedAt = pointer;
    Graphic* hit = Raycast(pointer);
    Button* over = ButtonFor(hit);
    _pointerOver = hit != nullptr;

    if (_input->PointerDown()) {
        // The catch is decided at the press and kept: a finger that slides off the interface stays
        // caught, and one that slides onto it does not become so.
        _gestureCaught = _pointerOver;
        _pressTarget = Ref<Button>(over);
    }
    Button* clicked = nullptr;
    // Handled after the press, so a press and release within one frame still click.
    if (_input->PointerUp()) {
        Button* target = _pressTarget.Get();
        if (target && target == over && target->IsInteractable()) clicked = target;
        _pressTarget.Reset();
    }
    // The frame of the release still counts as caught; the state is dropped on the next one.
    // PointerHeld must already be true in the frame of PointerDown, or the press just stored would
    // be lost here.
    if (!_input->PointerHeld() && !_input->PointerUp()) {
        _gestureCaught = false;
        _pressTarget.Reset();
    }

    // The pressed look: the button pressed on, while the finger stays on it.
    Button* pressed = _input->PointerHeld() && _pressTarget && _pressTarget.Get() == over ? over : nullptr;
    if (Button* previous = _pressedLook.Get(); previous && previous != pressed) previous->_pressed = false;
    if (pressed) pressed->_pressed = true;
    _pressedLook = Ref<Button>(pressed);

    _input->SetUiState(_pointerOver, _gestureCaught);
    // Last: a click handler may change or destroy anything above.
    if (clicked) clicked->Click();
}

void UiSystem::OnClear() {
    // Makes the next frame hit-test again even if the pointer has not moved.
    _tested = false;
    _pressTarget.Reset();
    _pressedLook.Reset();
    _pointerOver = false;
    _gestureCaught = false;
}

std::vector<UiDrawItem> UiSystem::CollectDrawList() {
    std::vector<UiDrawItem> items;
    Walk([&](const Visit& v) {
        if (v.graphic->Kind() == GraphicKind::Label) static_cast<Label*>(v.graphic)->RefreshText();
        Color color = v.graphic->color;
        if (Button* button = v.graphic->TintingButton()) {
            const Color tint = button->CurrentTint();
            color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
        }
        color.a *= v.alpha;
        // Leaves the graphic out of drawing only: Raycast does not look at colour, so a
        // transparent graphic can still catch touches.
        if (color.a <= 0.0f) return;
        UiDrawItem item;
        item.graphic = v.graphic;
        item.canvas = v.canvas;
        item.rect = item.drawRect = v.frame.ScreenRect();
        item.color = color;
        // The absolute value keeps the font scale positive when the graphic is mirrored.
        item.pixelScale = std::abs(v.frame.scale.y);
        if (v.graphic->Kind() == GraphicKind::Image) {
            item.image = static_cast<const Image*>(v.graphic);
            const Image::Region region = item.image->FillRegion(item.rect);
            item.drawRect = region.rect;
            item.uvMin = region.uvMin;
            item.uvMax = region.uvMax;
            // A picture with no area (an empty fill, a backdrop sized to a banner that is not there)
            // draws nothing.
            if (item.drawRect.Width() <= 0.0f || item.drawRect.Height() <= 0.0f) return;
        } else {
            // Whatever is not an Image is cast to Label, so a further GraphicKind would need its
            // own branch here.
            item.label = static_cast<const Label*>(v.graphic);
        }
        items.push_back(item);
    });
    return items;
}

}  // namespace engine
