#pragma once
// The interface of a World: lays out its canvases, hit-tests the primary pointer, routes taps to
// buttons and gives the drawer what to draw. Canvases join it at creation
// (world.EnsureSystem<UiSystem>()); it runs at the start of each frame, right after input, so that the
// frame's components already know whether the interface caught the pointer (Input::PointerCaughtByUi).
//
// Order: canvases by sortOrder (ties: creation order), inside a canvas the hierarchy, depth first, a
// parent before its children. Later is on top. A touch lands on the topmost graphic under it that is a
// raycast target, active and enabled, and not below a group that lets touches through; the button it
// belongs to is the nearest one at or above that graphic. A tap clicks a button when the press and the
// release both land on it and it is interactable at the release.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Image;
class InputSystem;
class Label;

// One graphic to draw, back to front, in the list made for one frame's drawing.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image and label is set
    const Label* label = nullptr;
    const Canvas* canvas = nullptr;
    // The graphic's rectangle on the screen (pixels, origin bottom-left), and for a filled image the
    // part shown with its sprite coordinates.
    UiRect rect;
    UiRect drawRect;
    Vec2 uvMin{0.0f}, uvMax{1.0f};
    // The colour to draw with: the graphic's, tinted by its button's look, alpha times the groups' opacity.
    Color color;
    // Screen pixels per reference unit at this graphic (for font sizes).
    float pixelScale = 1.0f;
};

class UiSystem final : public System {
public:
    explicit UiSystem(World& world);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The active root canvases in draw order.
    std::vector<Canvas*> Canvases() const;

    // Applies every layout group (the frame does this at its start).
    void UpdateLayout();
    // The topmost graphic that catches a touch at the screen point, or nullptr.
    Graphic* Raycast(const Vec2& screen);
    // The button a touch on the graphic goes to (nearest at or above it), or nullptr.
    static Button* ButtonFor(const Graphic* graphic);

    // This frame's pointer, as the interface saw it (tested again when a touch goes on or the pointer
    // moves; a pointer resting with nothing pressed keeps the last answer).
    bool PointerOverUi() const { return _pointerOver; }
    bool PointerCaughtByUi() const { return _gestureCaught; }
    Button* PressedButton() const { return _pressTarget.Get(); }

    // Everything visible, back to front, laid out at the current screen size. Graphics whose colour
    // comes out fully transparent are left out.
    std::vector<UiDrawItem> CollectDrawList();

    void OnFrameStart() override;
    void OnClear() override;

private:
    struct Visit {  // one object of one walk over the canvases
        Graphic* graphic;
        const Canvas* canvas;
        UiFrame frame;
        float alpha;
        bool blocksRaycasts;
    };
    // Walks every active root canvas in draw order, laying out as it goes.
    void Walk(const std::function<void(const Visit&)>& visit);
    void WalkObject(GameObject& object, const Canvas* canvas, const UiFrame& frame, float alpha, bool blocks,
                    const std::function<void(const Visit&)>& visit);

    InputSystem* _input;
    std::vector<Ref<Canvas>> _canvases;
    Ref<Button> _pressTarget;
    Ref<Button> _pressedLook;
    bool _pointerOver = false;
    bool _gestureCaught = false;
    // Where the pointer was at the last hit test: with no touch going on and no move, the answer stands.
    Vec2 _testedAt{-1.0e9f};
    bool _tested = false;
};

}  // namespace engine
