#include "game/core/Window.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCalls.h"
#include "game/core/StoredKeys.h"
#include "game/core/Transitions.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void Window::OnCreate() {
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup)
        engine::Log::Error("Window " + GetGameObject().Path() + ": no CanvasGroup on its object");
    if (openOnStart) _isOpened = true;
    All().push_back(this);
}

void Window::OnDestroy() {
    std::erase(All(), this);
    if (_backTicket) Transitions::Current().Cancel(_backTicket);
    _backTicket = 0;
}

std::vector<Window*>& Window::All() {
    static std::vector<Window*> windows;
    return windows;
}

Window* Window::TopmostClosableOnBack() {
    Window* top = nullptr;
    for (Window* window : All())
        if (window->closesOnBack && window->_isOpened && window->GetGameObject().ActiveInHierarchy() &&
            (!top || window->_openSequence > top->_openSequence))
            top = window;
    return top;
}

bool Window::Back() {
    // The ticket is taken at Open() and handed back here: a second back press on the same opening
    // (another listener of the key, a key repeat in the same frame) is refused.
    if (!_isOpened || !_backTicket || !Transitions::Current().Finish(_backTicket)) return false;
    _backTicket = 0;
    engine::Button* button = backButton.Get();
    if (button && button->IsInteractable() && button->GetGameObject().ActiveInHierarchy()) {
        button->Click();
        // A back button that leaves its panel open (its action was refused) still closes it.
        if (_isOpened) Close();
    } else {
        Close();
    }
    return true;
}

void Window::Open() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    _isOpened = true;
    _openedFrame = engine::Time::FrameCount();
    _openSequence = ++_openCounter;
    if (closesOnBack && !_backTicket)
        _backTicket = Transitions::Current().Begin("window/" + GetGameObject().Path());
    _animationTimer = skipAnimation ? 1.0f : 0.0f;
    ApplyOpacity();
    if (hasBanner) PublisherBridge::Current().OpenAd("banner");
    Opened.Raise();
}

void Window::Open(float delay) {
    _isOpened = true;
    _openedFrame = engine::Time::FrameCount();
    _openSequence = ++_openCounter;
    if (closesOnBack && !_backTicket)
        _backTicket = Transitions::Current().Begin("window/" + GetGameObject().Path());
    _animationTimer = -_animationSpeed * delay;
    ApplyOpacity();
}

bool Window::OpenedThisFrame() const {
    return _isOpened && _openedFrame == engine::Time::FrameCount();
}

void Window::Close() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // A panel closed in the very frame that opened it was never seen: it does not fade out (the
    // first frame of a fresh install shows the board's overlay alone, not the menu fading over it).
    const bool neverShown = _openedFrame == engine::Time::FrameCount() && _animationTimer <= 0.0f;
    _isOpened = false;
    if (_backTicket) Transitions::Current().Cancel(_backTicket);
    _backTicket = 0;
    _animationTimer = skipAnimation || neverShown ? 0.0f : 1.0f;
    ApplyOpacity();
    if (hasBanner) PublisherBridge::Current().CloseAd("banner");
    Closed.Raise();
}

void Window::Close(float delay) {
    Close();
    _animationTimer = _animationSpeed * delay + 1.0f;
    ApplyOpacity();
}

void Window::OnUpdate() {
    _animationTimer += engine::Time::DeltaTime() * (_isOpened ? _animationSpeed : -_animationSpeed);
    ApplyOpacity();
}

void Window::ApplyOpacity() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    group->alpha = std::clamp(_animationTimer, 0.0f, 1.0f);
    if (_isOpened && !group->interactable && group->alpha == 1.0f) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (stored_keys::ReadInt(stored_keys::kHudHidden, 0, 0, 1) == 1) group->alpha = 0.0f;
}

const bool Window::_registered = [] {
    engine::RegisterComponent<Window>("Window")
        .Field("openOnStart", &Window::openOnStart)
        .Field("skipAnimation", &Window::skipAnimation)
        .Field("hasBanner", &Window::hasBanner)
        .Field("closesOnBack", &Window::closesOnBack)
        .Field("backButton", &Window::backButton);
    // Content may wire a panel's own buttons straight to these.
    engine::RegisterUiMethod<Window>("Window", "Open", static_cast<void (Window::*)()>(&Window::Open));
    engine::RegisterUiMethod<Window>("Window", "Close", static_cast<void (Window::*)()>(&Window::Close));
    return true;
}();

}  // namespace game
