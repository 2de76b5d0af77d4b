#include "engine/frontend/FramePacer.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <thread>

namespace engine::frontend {

FramePacer::FramePacer() : _last(Clock::now()), _deadline(_last) {}

float FramePacer::NextDelta(int targetFrameRate) {
    const auto now = Clock::now();
    float delta;
    if (!_started) {
        _started = true;
        delta = 1.0f / static_cast<float>(targetFrameRate > 0 ? targetFrameRate : 60);
        _deadline = now;
    } else {
        delta = std::chrono::duration<float>(now - _last).count();
    }
    _last = now;
    return std::clamp(delta, 0.0f, 0.1f);
}

void FramePacer::Wait(int targetFrameRate) {
    if (targetFrameRate <= 0) return;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    _deadline += frame;
    const auto now = Clock::now();
    // Fell behind by more than a frame: start counting again from now instead of rushing to catch up.
    if (_deadline + frame < now) {
        _deadline = now;
        return;
    }
    // Sleep most of the way, then yield for the last millisecond: sleeps overshoot.
    while (true) {
        const auto left = _deadline - Clock::now();
        if (left <= Clock::duration::zero()) break;
        if (left > std::chrono::milliseconds(2))
            SDL_Delay(
                static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count() - 1));
        else
            std::this_thread::yield();
    }
}

}  // namespace engine::frontend
