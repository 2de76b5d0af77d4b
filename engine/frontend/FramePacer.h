#pragma once
// Keeps the window's frame loop at the game's target frame rate and measures each frame's real length.
#include <chrono>

namespace engine::frontend {

class FramePacer {
public:
    FramePacer();
    // Seconds since the previous call (the first call gives one target frame), clamped to 0.1 so a
    // stall (a dragged window, a breakpoint) does not launch the simulation forward.
    float NextDelta(int targetFrameRate);
    // Sleeps until one target frame after the previous deadline; no wait when the rate is 0 or less.
    void Wait(int targetFrameRate);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _last;
    Clock::time_point _deadline;
    bool _started = false;
};

}  // namespace engine::frontend
