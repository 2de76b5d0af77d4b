#pragma once
// A finger driven by a script, for tests and the level bot. Steps play one after another, each frame
// feeding the World's InputSystem what a real finger would have delivered since the last frame:
//
//     engine::ScriptedPointer finger(world);
//     finger.PressAt(camera, plug.Position()).MoveToWorld(camera, socket.Position(), 10).Release();
//     finger.RunToEnd(world);
//
// Press, release and every key change take one frame each; a move over N frames reaches its end on
// the Nth; holds and waits count real (unscaled) seconds or frames. World points are turned into screen
// points through the camera when their step begins, so a camera that moved meanwhile is seen as it is.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/math/Types.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;

class ScriptedPointer final : public InputSource {
public:
    // A screen point found when the step begins; empty when it can no longer be found.
    using Target = std::function<std::optional<Vec2>()>;

    // Feeds the World's InputSystem (made if needed).
    explicit ScriptedPointer(World& world);
    explicit ScriptedPointer(InputSystem& input);

    ScriptedPointer& Press(const Vec2& screen);
    ScriptedPointer& Press(Target target);
    ScriptedPointer& MoveTo(const Vec2& screen, int frames);
    ScriptedPointer& MoveTo(Target target, int frames);
    ScriptedPointer& MoveToOverSeconds(const Vec2& screen, float seconds);
    ScriptedPointer& MoveToOverSeconds(Target target, float seconds);
    ScriptedPointer& Release();
    // Keeps the pointer as it is (held or not) for a while.
    ScriptedPointer& Hold(float seconds);
    ScriptedPointer& HoldFrames(int frames);
    ScriptedPointer& Wait(float seconds) { return Hold(seconds); }
    ScriptedPointer& WaitFrames(int frames) { return HoldFrames(frames); }
    // Press and release at a point, in two consecutive frames.
    ScriptedPointer& Tap(const Vec2& screen) { return Press(screen).Release(); }
    ScriptedPointer& Drag(const Vec2& from, const Vec2& to, int frames) {
        return Press(from).MoveTo(to, frames).Release();
    }

    ScriptedPointer& KeyDown(KeyCode key);
    ScriptedPointer& KeyUp(KeyCode key);
    ScriptedPointer& KeyTap(KeyCode key) { return KeyDown(key).KeyUp(key); }

    // Through a camera, at the screen size of the moment.
    static Target At(const Camera& camera, const Vec3& world);
    static Vec2 ToScreen(const Camera& camera, const Vec3& world);
    ScriptedPointer& PressAt(const Camera& camera, const Vec3& world) { return Press(At(camera, world)); }
    ScriptedPointer& MoveToWorld(const Camera& camera, const Vec3& world, int frames) {
        return MoveTo(At(camera, world), frames);
    }
    // A move that takes the same time at any frame rate (a slow frame rate takes bigger steps).
    ScriptedPointer& MoveToWorldOverSeconds(const Camera& camera, const Vec3& world, float seconds) {
        return MoveToOverSeconds(At(camera, world), seconds);
    }
    ScriptedPointer& TapAt(const Camera& camera, const Vec3& world) {
        return PressAt(camera, world).Release();
    }
    ScriptedPointer& DragWorld(const Camera& camera, const Vec3& from, const Vec3& to, int frames) {
        return PressAt(camera, from).MoveToWorld(camera, to, frames).Release();
    }

    bool Done() const { return _steps.empty(); }
    int StepsLeft() const { return static_cast<int>(_steps.size()); }
    void Clear() { _steps.clear(); }
    // Runs the World's frames until every step has played (at most maxFrames); returns the frames run.
    int RunToEnd(World& world, float step = 1.0f / 60.0f, int maxFrames = 100000);

    // Where the finger is and whether it touches, as last fed.
    const Vec2& Position() const { return _position; }
    bool Pressed() const { return _pressed; }

    void Pump(InputSystem& input, float unscaledDelta) override;

private:
    enum class StepKind { Press, Move, Release, Hold, Key };
    struct Step {
        explicit Step(StepKind k) : kind(k) {}
        StepKind kind;
        Target target;
        int frames = 0;  // moves and holds counted in frames (0 = counted in seconds)
        float seconds = 0.0f;
        KeyCode key = KeyCode::None;
        bool down = false;
        // Progress, set when the step begins.
        bool started = false;
        int framesDone = 0;
        float elapsed = 0.0f;
        float firstDelta = 0.0f;  // moves over seconds: the first frame's time, and whether every
        bool steady = true;       // frame since took as long
        Vec2 from{0.0f}, to{0.0f};
    };
    ScriptedPointer& Add(Step step);
    // Plays the front step for this frame; true when it used the frame up.
    bool Advance(Step& step, InputSystem& input, float delta, bool& finished);

    std::deque<Step> _steps;
    Vec2 _position{0.0f};
    bool _pressed = false;
};

}  // namespace engine
