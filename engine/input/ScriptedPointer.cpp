/*
 * Plays a queue of pointer and key steps into an InputSystem. The builder methods only append
 * steps and return the object for chaining; the work happens when the system calls Pump at the
 * start of a frame. Pump starts the front step, resolves its target and lets Advance feed the
 * event. A step that uses the frame ends the pump, so a press, a move and a release are fed in
 * separate frames. The position left by one step is where the next begins.
 */
#include "engine/input/ScriptedPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
// Slack in seconds for times summed from float deltas, which can fall just short of the goal and
// cost an extra frame.
constexpr float kTimeEpsilon = 1e-5f;

// The names must stand in StepKind's order, since the value indexes the array without a check.
const char* StepName(int kind) {
    static const char* names[] = {"press", "move", "release", "hold", "key"};
    return names[kind];
}
}  // namespace

ScriptedPointer::ScriptedPointer(World& world) {
    world.EnsureSystem<InputSystem>().AddSource(this);
}

ScriptedPointer::ScriptedPointer(InputSystem& input) {
    input.AddSource(this);
}

ScriptedPointer& ScriptedPointer::Add(Step step) {
    _steps.push_back(std::move(step));
    return *this;
}

ScriptedPointer& ScriptedPointer::Press(const Vec2& screen) {
    return Press([screen]() -> std::optional<Vec2> { return screen; });
}

// The target is called when the step starts, not here, so whatever it captures must still be
// usable then.
ScriptedPointer& ScriptedPointer::Press(Target target) {
    Step step(StepKind::Press);
    step.target = std::move(target);
    return Add(std::move(step));
}

ScriptedPointer& ScriptedPointer::MoveTo(const Vec2& screen, int frames) {
    return MoveTo([screen]() -> std::optional<Vec2> { return screen; }, frames);
}

ScriptedPointer& ScriptedPointer::MoveTo(Target target, int frames) {
    Step step(StepKind::Move);
    step.target = std::move(target);
    // At least 1, so that Advance takes its frame-counted branch; a count of 0 or less becomes a
    // jump in one frame.
    step.frames = std::max(frames, 1);
    return Add(std::move(step));
}

ScriptedPointer& ScriptedPointer::MoveToOverSeconds(const Vec2& screen, float seconds) {
    return MoveToOverSeconds([screen]() -> std::optional<Vec2> { return screen; }, seconds);
}

ScriptedPointer& ScriptedPointer::MoveToOverSeconds(Target target, float seconds) {
    Step step(StepKind::Move);
    step.target = std::move(target);
    step.seconds = seconds;
    return Add(std::move(step));
}

ScriptedPointer& ScriptedPointer::Release() {
    return Add(Step(StepKind::Release));
}

ScriptedPointer& ScriptedPointer::Hold(float seconds) {
    Step step(StepKind::Hold);
    step.seconds = seconds;
    return Add(std::move(step));
}

ScriptedPointer& ScriptedPointer::HoldFrames(int frames) {
    // Nothing is queued for such a count, as Advance would take the step for a timed hold.
    if (frames <= 0) return *this;
    Step step(StepKind::Hold);
    step.frames = frames;
    return Add(std::move(step));
}

ScriptedPointer& ScriptedPointer::KeyDown(KeyCode key) {
    Step step(StepKind::Key);
    step.key = key;
    step.down = true;
    return Add(std::move(step));
}

ScriptedPointer& ScriptedPointer::KeyUp(KeyCode key) {
    Step step(StepKind::Key);
    step.key = key;
    step.down = false;
    return Add(std::move(step));
}

Vec2 ScriptedPointer::ToScreen(const Camera& camera, const Vec3& world) {
    const Vec3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The world point is projected when the step starts, so camera movement up to then is taken into
// account. An empty result makes Pump skip the step.
ScriptedPointer::Target ScriptedPointer::At(const Camera& camera, const Vec3& world) {
    return [camera = Ref<const Camera>(&camera), world]() -> std::optional<Vec2> {
        if (!camera) return std::nullopt;
        const Vec3 p = camera->WorldToScreenPoint(world);
        // A point behind the camera has no place on the screen.
        if (p.z <= 0.0f) return std::nullopt;
        return Vec2(p.x, p.y);
    };
}

// The world must be the one whose InputSystem pumps this pointer; otherwise no step advances and
// only maxFrames ends the loop. A result equal to maxFrames does not tell whether the script
// finished, so check Done() as well.
int ScriptedPointer::RunToEnd(World& world, float step, int maxFrames) {
    int frames = 0;
    while (!Done() && frames < maxFrames) {
        world.Frame(step);
        ++frames;
    }
    return frames;
}

void ScriptedPointer::Pump(InputSystem& input, float unscaledDelta) {
    // Steps that need no frame are passed through in the same call, until one uses the frame or
    // the queue is empty.
    while (!_steps.empty()) {
        Step& step = _steps.front();
        // Start and goal are fixed once per step, so a target that moves during a move is not
        // followed.
        if (!step.started) {
            step.started = true;
            step.from = _position;
            step.to = _position;
            if (step.target) {
                const std::optional<Vec2> point = step.target();
                if (!point) {
                    Log::Error(
                        std::string("Scripted pointer: the target of a ") +
                        StepName(static_cast<int>(step.kind)) +
                        " step is gone (its camera was destroyed, or the point is behind it); step skipped");
                    // The skipped step costs no frame. If it was a press, the later release
                    // changes nothing, because ApplyTouch ignores a finger it does not track.
                    _steps.pop_front();
                    continue;
                }
                step.to = *point;
            }
        }
        bool finished = false;
        const bool usedFrame = Advance(step, input, unscaledDelta, finished);
        // Removed only after Advance, which works on a reference to this queue element.
        if (finished) _steps.pop_front();
        if (usedFrame) return;
    }
}

bool ScriptedPointer::Advance(Step& step, InputSystem& input, float delta, bool& finished) {
    switch (step.kind) {
        case StepKind::Press:
            _position = step.to;
            _pressed = true;
            // OnFrameStart pumps its sources before applying the queue, so the press can show in
            // this same frame.
            input.FeedTouch(InputSystem::kScriptedId, true, _position);
            finished = true;
            return true;
        case StepKind::Release:
            input.FeedTouch(InputSystem::kScriptedId, false, _position);
            _pressed = false;
            finished = true;
            return true;
        case StepKind::Move: {
            // Stays 1 for a step with neither frames nor seconds: the move jumps to its goal but
            // still uses a frame.
            float t = 1.0f;
            if (step.frames > 0) {
                ++step.framesDone;
                t = static_cast<float>(step.framesDone) / static_cast<float>(step.frames);
            } else if (step.seconds > 0.0f) {
                step.elapsed += delta;
                if (++step.framesDone == 1) step.firstDelta = delta;
                // One differing delta clears this for the rest of the move, which then goes by the
                // elapsed time summed all along.
                step.steady = step.steady && delta == step.firstDelta;
                // At a steady frame rate whose frames fit the move's time a whole number of times, each
                // frame goes an exact share of the way, as a move counted in frames does; otherwise the
                // share is the time gone by.
                const float frames = step.firstDelta > 0.0f ? step.seconds / step.firstDelta : 0.0f;
                // A move of 0.5 s at a steady 0.1 s gives 5 frames and shares of 1/5, 2/5 and so
                // on, up to 1 on the fifth. At 0.3 s the quotient is about 1.67, not whole, so the
                // shares go by time: 0.6, then 1.
                const float whole = std::round(frames);
                if (step.steady && whole >= 1.0f && std::abs(frames - whole) < 1e-3f)
                    t = static_cast<float>(step.framesDone) / whole;
                else
                    t = step.elapsed + kTimeEpsilon >= step.seconds ? 1.0f : step.elapsed / step.seconds;
            }
            t = std::min(t, 1.0f);
            _position = step.from + (step.to - step.from) * t;
            input.FeedTouchMove(InputSystem::kScriptedId, _position);
            finished = t >= 1.0f;
            return true;
        }
        case StepKind::Hold:
            if (step.frames > 0) {
                finished = ++step.framesDone >= step.frames;
                return true;
            }
            // A hold of no length does not use the frame, so Pump goes straight on to the next
            // step.
            if (step.seconds <= 0.0f) {
                finished = true;
                return false;
            }
            step.elapsed += delta;
            // Ends on the first frame that reaches the time: a hold of 0.25 s at 0.1 s per frame
            // takes three.
            finished = step.elapsed + kTimeEpsilon >= step.seconds;
            return true;
        case StepKind::Key:
            input.FeedKey(step.key, step.down);
            finished = true;
            return true;
    }
    // A kind without a case is dropped as finished, so Pump cannot loop on it forever.
    finished = true;
    return false;
}

}  // namespace engine
