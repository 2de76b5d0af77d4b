/*
 * Works out a button's state and tint on demand and runs its click. Creation leaves a back
 * reference in the target graphic, through which the graphic can reach the button; destruction
 * takes it back. The state is derived from the switches, the object's activity, the groups above
 * and the pressed flag at the moment of asking, so a change in one of them needs no notification.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
    if (Graphic* graphic = targetGraphic.Get()) graphic->_tintingButton = Ref<Button>(this);
}

void Button::OnDestroy() {
    // Two buttons may share a graphic, and the one created last then owns the reference.
    // Destroying the other must leave it alone.
    if (Graphic* graphic = targetGraphic.Get(); graphic && graphic->_tintingButton == this)
        graphic->_tintingButton.Reset();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetGameObject());
}

Button::State Button::CurrentState() const {
    // Tested before the pressed flag, so a held button that stops being interactable looks
    // disabled at once.
    if (!IsInteractable()) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

Color Button::CurrentTint() const {
    switch (CurrentState()) {
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

void Button::Click() {
    for (const ButtonCall& call : clickCalls) {
        GameObject* target = call.target.Get();
        // An entry without a method is passed over silently. A lost target or a failed invoke is
        // logged, and the later calls and OnClick still run.
        if (!call.method) continue;
        if (!target || !call.method->invoke(*target))
            Log::Error("Button " + GetGameObject().Path() + ": the target of " + call.method->name +
                       (target ? " no longer has the component" : " is gone") + "; call skipped");
    }
    OnClick.Raise();
}

static const auto registration = RegisterComponent<Button>("Button")
                                     .Field("interactable", &Button::interactable)
                                     .Field("targetGraphic", &Button::targetGraphic)
                                     .Field("normalColor", &Button::normalColor)
                                     .Field("pressedColor", &Button::pressedColor)
                                     .Field("disabledColor", &Button::disabledColor)
                                     .Field("clickCalls", &Button::clickCalls);

}  // namespace engine
