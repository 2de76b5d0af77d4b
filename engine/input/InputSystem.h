#pragma once
// The World's input: the primary pointer (mouse or first finger) and the keys, as the game sees them
// during one frame. Whoever delivers input (the window front end, a scripted source in tests, the level
// bot) feeds events at any time; at the start of each frame they become this frame's state.
//
// Every change of the pointer button or of one key gets a frame of its own: a press and a release that
// arrive between two frames show as pressed in one frame and released in the next, so no tap is lost.
//
// Positions are screen pixels with the origin at the bottom-left corner, as Camera::ScreenPointToRay
// takes them. WindowToScreen converts from a window's top-left coordinates.
#include <bitset>
#include <deque>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"
#include "engine/scene/World.h"

namespace engine {

class InputSystem;

// Something that feeds the InputSystem once per frame, just before the frame's state is made (a
// scripted pointer). It detaches itself when destroyed, and is detached when the system goes first.
class InputSource {
public:
    InputSource() = default;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;
    virtual ~InputSource();

    // Called at the start of every frame with the frame's real (unscaled) time step.
    virtual void Pump(InputSystem& input, float unscaledDelta) = 0;

    InputSystem* AttachedTo() const { return _input; }

private:
    friend class InputSystem;
    InputSystem* _input = nullptr;
};

class InputSystem final : public System {
public:
    // Finger ids of the pointers that are not touches.
    static constexpr int kMouseId = -1;
    static constexpr int kScriptedId = -2;

    explicit InputSystem(World& world);
    ~InputSystem() override;

    // --- Feeding (front end, scripted sources) ---
    // The mouse's left button; with the mouse the position is tracked while the button is up too.
    void FeedPointer(bool down, const Vec2& position) { FeedTouch(kMouseId, down, position); }
    void FeedPointerMove(const Vec2& position) { FeedTouchMove(kMouseId, position); }
    // A finger touching or leaving the screen, and its motion.
    void FeedTouch(int fingerId, bool down, const Vec2& position);
    void FeedTouchMove(int fingerId, const Vec2& position);
    // Key repeats (a down for a key already down) are ignored.
    void FeedKey(KeyCode key, bool down);
    // The device's back key is the game's Escape.
    void FeedBackKey(bool down) { FeedKey(KeyCode::Escape, down); }
    // Characters typed (UTF-8), as the platform composed them; they arrive as next frame's text.
    void FeedText(const std::string& text) { _pendingText += text; }
    // A window position (origin top-left, y down, in window units) as screen pixels.
    static Vec2 WindowToScreen(const Vec2& windowPosition, const Vec2& windowSize);

    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    // --- This frame's state ---
    bool PointerDown() const { return _pointerDown; }
    bool PointerHeld() const { return _pointerHeld; }
    bool PointerUp() const { return _pointerUp; }
    const Vec2& PointerPosition() const { return _pointerPosition; }
    // Fingers on the screen; with multi-touch off at most one (the primary) is counted.
    int TouchCount() const { return static_cast<int>(_fingers.size()); }

    bool KeyDown(KeyCode key) const { return Valid(key) && _keysDown.test(Index(key)); }
    bool KeyHeld(KeyCode key) const { return Valid(key) && _keysHeld.test(Index(key)); }
    bool KeyUp(KeyCode key) const { return Valid(key) && _keysUp.test(Index(key)); }
    // What was typed since the previous frame (UTF-8), empty most frames.
    const std::string& TypedText() const { return _typedText; }

    // Reported by the interface each frame: the pointer is over an element that catches touches, and
    // the current gesture (from its press to its release) began on one.
    void SetUiState(bool pointerOver, bool gestureCaught) {
        _pointerOverUi = pointerOver;
        _pointerCaughtByUi = gestureCaught;
    }
    bool PointerOverUi() const { return _pointerOverUi; }
    bool PointerCaughtByUi() const { return _pointerCaughtByUi; }

    void OnFrameStart() override;
    void OnClear() override;

private:
    struct InputEvent {
        enum class Kind { Touch, TouchMove, Key } kind;
        int finger = 0;
        bool down = false;
        Vec2 position{0.0f};
        KeyCode key = KeyCode::None;
    };
    static bool Valid(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& event);
    bool ApplyTouch(const InputEvent& event);
    bool ApplyKey(const InputEvent& event);

    std::deque<InputEvent> _queue;
    std::vector<InputSource*> _sources;

    std::vector<int> _fingers;  // fingers on the screen, the primary first when there is one
    bool _hasPrimary = false;
    int _primary = 0;
    bool _pointerDown = false, _pointerHeld = false, _pointerUp = false;
    bool _pointerChangedThisFrame = false;
    Vec2 _pointerPosition{0.0f};

    std::string _pendingText, _typedText;
    std::bitset<kKeyCodeCount> _keysHeld, _keysDown, _keysUp, _keysChanged;

    bool _pointerOverUi = false;
    bool _pointerCaughtByUi = false;
};

}  // namespace engine
