#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void FrameClock::Reset() {
    Time::_deltaTime = 0.0f;
    Time::_unscaledDeltaTime = 0.0f;
    Time::_fixedDeltaTime = 0.02f;
    Time::_timeScale = 1.0f;
    Time::_time = 0.0;
    Time::_unscaledTime = 0.0;
    Time::_frameCount = 0;
    Time::_inPhysicsStep = false;
}

void FrameClock::BeginFrame(float unscaledDelta) {
    // A long stall (a breakpoint, a suspended app) must not become one giant step.
    constexpr float kMaxFrameStep = 1.0f / 3.0f;
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, kMaxFrameStep);
    Time::_unscaledDeltaTime = unscaledDelta;
    Time::_deltaTime = unscaledDelta * Time::_timeScale;
    Time::_unscaledTime += unscaledDelta;
    Time::_time += Time::_deltaTime;
    ++Time::_frameCount;
}

}  // namespace engine
