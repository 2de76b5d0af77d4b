#pragma once
// Frame time as the game reads it. The frame loop writes it; everything else only reads.
namespace engine {

class Time {
public:
    // The scaled time step of this frame; inside a physics step it is the fixed step.
    static float DeltaTime() { return _inPhysicsStep ? _fixedDeltaTime : _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static float FixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 0.0f ? step : _fixedDeltaTime; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since the engine started.
    static double TimeSinceStart() { return _time; }
    static double UnscaledTimeSinceStart() { return _unscaledTime; }
    static long FrameCount() { return _frameCount; }
    static bool InPhysicsStep() { return _inPhysicsStep; }

private:
    friend class FrameClock;
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline long _frameCount = 0;
    static inline bool _inPhysicsStep = false;
};

// The frame loop's write access to Time.
class FrameClock {
public:
    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetInPhysicsStep(bool inStep) { Time::_inPhysicsStep = inStep; }
};

}  // namespace engine
