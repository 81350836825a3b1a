#pragma once

#include <functional>

namespace Engine {

class Behaviour;
class Object;

// Points in the frame where engine modules outside the core run their per-frame work.
enum class FramePhase {
    PollInput,       // before the fixed steps
    AfterFixedStep,  // after each fixed step's FixedUpdate (physics contacts)
    AfterUpdate,     // after Update and the coroutines (tween auto-update)
    Render,          // after LateUpdate
    Reset,           // when Runtime::Reset clears the runtime
};

// The process-wide runtime: the frame loop, the behaviour lists and deferred destruction.
class Runtime {
public:
    // Runs one frame: work posted by other threads, input, due Starts, fixed steps, Starts of behaviours enabled by
    // them, Update, coroutines, AfterUpdate hooks, LateUpdate, render, end-of-frame coroutine waits, deferred
    // destruction.
    static void Step(float realDelta);

    // Returns the runtime to a blank state: every object is freed without callbacks, the clock restarts, time scale 1,
    // one empty active scene. Hooks stay installed; their Reset phase runs.
    static void Reset();

    static void AddHook(FramePhase phase, std::function<void()> hook);

    // Runs the Start of every behaviour waiting for it, including those enabled by other Starts.
    static void RunPendingStarts();

    // Behaviours that are enabled, whatever their Start state (for broadcasts such as application pause).
    static void ForEachEnabledBehaviour(const std::function<void(Behaviour&)>& visit);

    static void ScheduleDestroy(Object* object, float delay);

    // Restarts timeSinceLevelLoad (scene activation).
    static void MarkLevelLoaded();

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Component;
    static void AddRunning(Behaviour* behaviour);
    static void RemoveRunning(Behaviour* behaviour);
    static void AddPendingStart(Behaviour* behaviour);
    static void RemovePendingStart(Behaviour* behaviour);
    static void QueueFree(Object* object);
    static void CompactRunning();
    static void FreePending();
};

}  // namespace Engine
