/*
 * Holds the frame clock's counters in one shared struct and reads them through static functions.
 * Running totals are kept as double and narrowed to float on return, so small frame deltas still
 * add up in a long session. The setters cover the time scale, the fixed step and the frame cap;
 * the class offers no way to set the totals or the frame's own deltas.
 */
#pragma once

#include <cstdint>

namespace Engine {

namespace Detail {
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double timeSinceLevelLoad = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    int frameCount = 0;
    bool inFixedTimeStep = false;
};
extern TimeState timeState;
}  // namespace Detail

// The frame clock. Game time (`time`, `deltaTime`) is scaled by `timeScale` and advances at most
// `maximumDeltaTime` per frame; unscaled time follows the real frame deltas. Inside a fixed step, `deltaTime` is the
// fixed step.
class Time {
public:
    static float time() { return static_cast<float>(Detail::timeState.time); }
    static float deltaTime() { return Detail::timeState.deltaTime; }
    static float unscaledTime() { return static_cast<float>(Detail::timeState.unscaledTime); }
    static float unscaledDeltaTime() { return Detail::timeState.unscaledDeltaTime; }
    static float timeScale() { return Detail::timeState.timeScale; }
    // A negative or NaN scale is stored as 0: -1 gives 0, while 0.5 stays 0.5.
    static void SetTimeScale(float scale) { Detail::timeState.timeScale = scale > 0 ? scale : 0; }
    static float fixedDeltaTime() { return Detail::timeState.fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { Detail::timeState.fixedDeltaTime = step; }
    static float fixedTime() { return static_cast<float>(Detail::timeState.fixedTime); }
    static float maximumDeltaTime() { return Detail::timeState.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float cap) { Detail::timeState.maximumDeltaTime = cap; }
    static float realtimeSinceStartup() { return static_cast<float>(Detail::timeState.realtimeSinceStartup); }
    // Use this for short intervals late in a session: near 100000 s a float moves in steps of
    // about 0.008 s, half a 60 Hz frame.
    static double realtimeSinceStartupAsDouble() { return Detail::timeState.realtimeSinceStartup; }
    static float timeSinceLevelLoad() { return static_cast<float>(Detail::timeState.timeSinceLevelLoad); }
    static int frameCount() { return Detail::timeState.frameCount; }
    static bool inFixedTimeStep() { return Detail::timeState.inFixedTimeStep; }
};

}  // namespace Engine
