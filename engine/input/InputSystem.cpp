#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

InputSource::~InputSource() {
    if (_input) _input->RemoveSource(this);
}

InputSystem::InputSystem(World&) {}

InputSystem::~InputSystem() {
    for (InputSource* source : _sources) source->_input = nullptr;
}

void InputSystem::AddSource(InputSource* source) {
    if (!source || source->_input == this) return;
    if (source->_input) source->_input->RemoveSource(source);
    source->_input = this;
    _sources.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) {
    std::erase(_sources, source);
    if (source && source->_input == this) source->_input = nullptr;
}

void InputSystem::FeedTouch(int fingerId, bool down, const Vec2& position) {
    _queue.push_back({InputEvent::Kind::Touch, fingerId, down, position});
}

void InputSystem::FeedTouchMove(int fingerId, const Vec2& position) {
    _queue.push_back({InputEvent::Kind::TouchMove, fingerId, false, position});
}

void InputSystem::FeedKey(KeyCode key, bool down) {
    if (!Valid(key)) return;
    _queue.push_back({InputEvent::Kind::Key, 0, down, Vec2(0.0f), key});
}

Vec2 InputSystem::WindowToScreen(const Vec2& windowPosition, const Vec2& windowSize) {
    const float w = windowSize.x > 0.0f ? windowSize.x : 1.0f;
    const float h = windowSize.y > 0.0f ? windowSize.y : 1.0f;
    // Window points to drawable pixels, then into the game's column (pillar-boxed windows).
    return {windowPosition.x / w * static_cast<float>(Screen::WindowWidth()) -
                static_cast<float>(Screen::OffsetX()),
            (h - windowPosition.y) / h * static_cast<float>(Screen::Height())};
}

void InputSystem::OnFrameStart() {
    for (InputSource* source : std::vector<InputSource*>(_sources))
        source->Pump(*this, Time::UnscaledDeltaTime());

    _pointerDown = _pointerUp = false;
    _pointerChangedThisFrame = false;
    _keysDown.reset();
    _keysUp.reset();
    _keysChanged.reset();
    _typedText = std::move(_pendingText);
    _pendingText.clear();
    // The interface reports again for this frame; a finished gesture no longer counts as caught.
    _pointerOverUi = false;
    if (!_pointerHeld) _pointerCaughtByUi = false;

    while (!_queue.empty() && Apply(_queue.front())) _queue.pop_front();
}

void InputSystem::OnClear() {
    // Scene unload: what was held stays held (the finger is still there), but the interface it was
    // caught by is gone.
    _pointerOverUi = false;
    _pointerCaughtByUi = false;
}

bool InputSystem::Apply(const InputEvent& event) {
    return event.kind == InputEvent::Kind::Key ? ApplyKey(event) : ApplyTouch(event);
}

bool InputSystem::ApplyTouch(const InputEvent& event) {
    const bool tracked = std::find(_fingers.begin(), _fingers.end(), event.finger) != _fingers.end();
    const bool isPrimary = _hasPrimary && _primary == event.finger;

    if (event.kind == InputEvent::Kind::TouchMove) {
        // The mouse is tracked while no finger holds the pointer (hover); fingers only while down.
        if (isPrimary || (!_hasPrimary && event.finger == kMouseId)) _pointerPosition = event.position;
        return true;
    }

    if (event.down) {
        if (tracked) {
            if (isPrimary) _pointerPosition = event.position;
            return true;
        }
        // With multi-touch off a second finger does not exist for the game at all.
        if (!_fingers.empty() && !Application::MultiTouchEnabled()) return true;
        if (!_hasPrimary) {
            if (_pointerChangedThisFrame) return false;
            _hasPrimary = true;
            _primary = event.finger;
            _pointerDown = _pointerHeld = true;
            _pointerChangedThisFrame = true;
            _pointerPosition = event.position;
            _fingers.insert(_fingers.begin(), event.finger);
        } else {
            _fingers.push_back(event.finger);
        }
        return true;
    }

    if (!tracked) return true;
    if (isPrimary) {
        if (_pointerChangedThisFrame) return false;
        _hasPrimary = false;
        _pointerUp = true;
        _pointerHeld = false;
        _pointerChangedThisFrame = true;
        _pointerPosition = event.position;
    }
    std::erase(_fingers, event.finger);
    return true;
}

bool InputSystem::ApplyKey(const InputEvent& event) {
    const std::size_t i = Index(event.key);
    if (_keysHeld.test(i) == event.down) return true;  // a repeat, or an up for a key never down
    if (_keysChanged.test(i)) return false;
    _keysChanged.set(i);
    _keysHeld.set(i, event.down);
    (event.down ? _keysDown : _keysUp).set(i);
    return true;
}

}  // namespace engine
