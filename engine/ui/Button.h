#pragma once
// A button: a tap (press and release over it) raises OnClick and the calls wired in content, while it
// is interactable. Its look follows its state: the target graphic (its own graphic unless set) is
// tinted with normalColor, pressedColor while the finger holds it, disabledColor while it is not
// interactable, itself or through a group.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCalls.h"

namespace engine {

class Button : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // its own graphic when not set
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<ButtonCall> clickCalls;

    Event<> OnClick;

    void OnCreate() override;
    void OnDisable() override { _pressed = false; }
    void OnDestroy() override;

    // Its own switch, every group above it, and its object active.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    State CurrentState() const;
    Color CurrentTint() const;

    // Runs the click as a tap does: the wired calls, then OnClick. Whether the button may be clicked
    // now is the caller's to ask (IsInteractable).
    void Click();

private:
    friend class UiSystem;
    bool _pressed = false;
};

}  // namespace engine
