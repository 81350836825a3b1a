/*
 * Drives the frame: Step advances the clock, then runs posted work, hooks, Starts and behaviour
 * callbacks in a fixed order before it destroys and frees. A behaviour waits in pendingStart until
 * RunPendingStarts calls its Start, then joins the running list if still enabled. Both lists are
 * changed from inside callbacks, so removal writes null instead of shifting entries, and each
 * behaviour stores its own index in them. All of this lives in one shared State.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {

namespace Detail {
TimeState timeState;
}

namespace {
// Refers to the object by handle, so an entry whose object was destroyed early reads as null and
// is dropped.
struct DelayedDestroy {
    Handle<Object> object;
    double due;
};

struct State {
    // Started, enabled behaviours in the order they joined; removal leaves a hole until the end of the frame.
    std::vector<Behaviour*> running;
    // Number of nulls in the running list; at zero CompactRunning has nothing to do.
    size_t runningHoles = 0;
    std::vector<Behaviour*> pendingStart;
    int startDepth = 0;
    std::vector<Object*> pendingFree;
    std::vector<DelayedDestroy> delayed;
    double fixedAccumulator = 0;
    // Indexed by the value of FramePhase, so the size must match the number of phases.
    std::array<std::vector<std::function<void()>>, 5> hooks;
};

// Built on first use, so hooks can be added while other static objects are still being
// constructed.
State& state() {
    static State instance;
    return instance;
}

// A module's hook runs game callbacks (tween completions, trigger contacts); one that fails is logged and the frame
// goes on with the next hook.
void RunHooks(FramePhase phase) {
    for (auto& hook : state().hooks[static_cast<size_t>(phase)])
        SafeRun("a frame hook", hook);
}

// Calls one callback on every running behaviour. Behaviours that join during the pass wait for the next one;
// those that leave are skipped.
template <class Call>
void ForEachRunning(const char* callback, Call call) {
    auto& running = state().running;
    // Access is by index because a callback may append and reallocate the vector.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = running[i];
        if (behaviour)
            SafeCall(*behaviour, callback, [&] { call(*behaviour); });
    }
}

}  // namespace

void Runtime::CompactRunning() {
    State& s = state();
    if (s.runningHoles == 0)
        return;
    std::erase(s.running, nullptr);
    // Entries have shifted, and RemoveRunning relies on the stored index: [A, null, B] becomes [A,
    // B], so B's index goes from 2 to 1.
    for (size_t i = 0; i < s.running.size(); ++i)
        s.running[i]->runningIndex_ = static_cast<int32_t>(i);
    s.runningHoles = 0;
}

namespace {
void DestroyDue() {
    auto& delayed = state().delayed;
    if (delayed.empty())
        return;
    // Destroying waits until the sweep is over, since a tear-down may schedule another delayed
    // destroy and change the vector being swept.
    std::vector<Object*> due;
    std::erase_if(delayed, [&](const DelayedDestroy& entry) {
        Object* object = entry.object.Get();
        if (!object)
            return true;
        if (Detail::timeState.time < entry.due)
            return false;
        due.push_back(object);
        return true;
    });
    for (Object* object : due)
        Destroy(object);
}

}  // namespace

void Runtime::FreePending() {
    // Taken out of the shared list first, so anything queued during the deletes waits for the next
    // pass.
    const auto batch = std::move(state().pendingFree);
    state().pendingFree.clear();
    std::vector<Component*> components;
    std::vector<GameObject*> objects;
    for (Object* object : batch) {
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            objects.push_back(gameObject);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            components.push_back(component);
        }
    }
    // Components of destroyed objects go with their object.
    for (Component* component : components) {
        // Reads the owner, so components are handled before any object is deleted.
        GameObject& owner = component->gameObject();
        if (owner.IsAlive())
            owner.RemoveDestroyedComponent(component);
    }
    for (GameObject* gameObject : objects) {
        Transform* parent = gameObject->transform().parent();
        if (parent && !parent->gameObject().IsAlive())
            continue;  // freed with its parent
        GameObject::Detach(*gameObject);
        delete gameObject;
    }
    // Comes after the deletes because an unloaded scene is freed only once its root list is empty.
    Scenes::FreeUnloaded();
}

void Runtime::Step(float realDelta) {
    State& s = state();
    auto& clock = Detail::timeState;
    realDelta = std::max(realDelta, 0.0f);
    ++clock.frameCount;
    clock.unscaledDeltaTime = realDelta;
    clock.unscaledTime += realDelta;
    clock.realtimeSinceStartup += realDelta;
    // The cap applies after scaling and only to game time: with a maximum of 0.25, a frame of 0.5
    // at scale 1 adds 0.25 to time but 0.5 to unscaledTime.
    const float frameDelta = std::min(realDelta * clock.timeScale, clock.maximumDeltaTime);
    clock.deltaTime = frameDelta;
    clock.time += frameDelta;
    clock.timeSinceLevelLoad += frameDelta;

    MainThread::RunPosted();
    RunHooks(FramePhase::PollInput);
    RunPendingStarts();

    // Fixed steps on game time (Starts of behaviours enabled since the last frame have run); the small tolerance keeps
    // float steps from losing one to rounding.
    s.fixedAccumulator += frameDelta;
    const double step = clock.fixedDeltaTime;
    // Leftover time carries over: with a step of 0.02, an accumulator of 0.05 runs two steps and
    // keeps 0.01. A step of zero or less runs none, which also avoids an endless loop.
    while (step > 0 && s.fixedAccumulator >= step - 1e-6) {
        s.fixedAccumulator -= step;
        clock.fixedTime += step;
        clock.inFixedTimeStep = true;
        // Callbacks in a fixed step read the step length as deltaTime; the frame's value is put
        // back afterwards.
        clock.deltaTime = clock.fixedDeltaTime;
        ForEachRunning("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        RunHooks(FramePhase::AfterFixedStep);
        clock.inFixedTimeStep = false;
        clock.deltaTime = frameDelta;
    }
    // The tolerance can take a step slightly early and leave a tiny negative rest, which is
    // dropped.
    if (s.fixedAccumulator < 0)
        s.fixedAccumulator = 0;

    // Behaviours enabled during the fixed steps must join the running list before the Update pass
    // takes its count.
    RunPendingStarts();
    ForEachRunning("Update", [](Behaviour& b) { b.Update(); });
    Coroutines::Resume(false);
    RunHooks(FramePhase::AfterUpdate);
    ForEachRunning("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    RunHooks(FramePhase::Render);
    Coroutines::Resume(true);

    // Due objects are destroyed first so that they can be freed in this same frame. Compaction
    // follows, when the tear-downs have left their holes and this frame's passes are over.
    DestroyDue();
    FreePending();
    CompactRunning();
    DebugDraw::EndFrame();
}

void Runtime::Reset() {
    State& s = state();
    MainThread::DropPosted();
    Coroutines::Clear();
    s.running.clear();
    s.runningHoles = 0;
    s.pendingStart.clear();
    s.startDepth = 0;
    s.delayed.clear();
    s.fixedAccumulator = 0;
    Scenes::Reset();
    // Dropped without deleting, since Scenes::Reset has just deleted the root objects that may be
    // queued here.
    s.pendingFree.clear();
    Detail::timeState = Detail::TimeState();
    DebugDraw::Clear();
    RunHooks(FramePhase::Reset);
}

void Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    state().hooks[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Runtime::RunPendingStarts() {
    State& s = state();
    ++s.startDepth;
    // The size is read again each round, so behaviours added by a Start are started in the same
    // pass.
    for (size_t i = 0; i < s.pendingStart.size(); ++i) {
        Behaviour* behaviour = s.pendingStart[i];
        if (!behaviour)
            continue;
        // Cleared before the call, so a nested pass started from this Start does not start the
        // behaviour again.
        s.pendingStart[i] = nullptr;
        behaviour->pendingStartIndex_ = -1;
        behaviour->started_ = true;
        SafeCall(*behaviour, "Start", [&] { behaviour->Start(); });
        // Start may have disabled the behaviour, or nested code may have added it already; the
        // index test prevents a second entry.
        if (behaviour->enabledRunning_ && behaviour->runningIndex_ < 0)
            AddRunning(behaviour);
    }
    // Only the outermost pass clears: a Start may load a scene, which runs the pending Starts itself.
    if (--s.startDepth == 0)
        s.pendingStart.clear();
}

void Runtime::ForEachEnabledBehaviour(const std::function<void(Behaviour&)>& visit) {
    // Works on a copy because a visit may enable or disable behaviours and so change both lists;
    // the later check skips those an earlier visit disabled.
    std::vector<Behaviour*> enabled;
    for (Behaviour* behaviour : state().running) {
        if (behaviour)
            enabled.push_back(behaviour);
    }
    for (Behaviour* behaviour : state().pendingStart) {
        if (behaviour)
            enabled.push_back(behaviour);
    }
    for (Behaviour* behaviour : enabled) {
        if (behaviour->isActiveAndEnabled())
            visit(*behaviour);
    }
}

void Runtime::ScheduleDestroy(Object* object, float delay) {
    // The due time is in game time, so a time scale of 0 holds it back. Scheduled at 10 with delay
    // 2, the object goes at the end of the first frame whose time reaches 12.
    state().delayed.push_back({Handle<Object>(object), Detail::timeState.time + delay});
}

void Runtime::MarkLevelLoaded() {
    Detail::timeState.timeSinceLevelLoad = 0;
}

void Runtime::AddRunning(Behaviour* behaviour) {
    auto& running = state().running;
    behaviour->runningIndex_ = static_cast<int32_t>(running.size());
    running.push_back(behaviour);
}

void Runtime::RemoveRunning(Behaviour* behaviour) {
    State& s = state();
    const int32_t index = behaviour->runningIndex_;
    behaviour->runningIndex_ = -1;
    // A stale index, for instance after Reset has emptied the list, must not clear another
    // behaviour's entry.
    if (index < 0 || static_cast<size_t>(index) >= s.running.size() || s.running[index] != behaviour)
        return;
    s.running[index] = nullptr;
    ++s.runningHoles;
}

void Runtime::AddPendingStart(Behaviour* behaviour) {
    auto& pending = state().pendingStart;
    behaviour->pendingStartIndex_ = static_cast<int32_t>(pending.size());
    pending.push_back(behaviour);
}

void Runtime::RemovePendingStart(Behaviour* behaviour) {
    auto& pending = state().pendingStart;
    const int32_t index = behaviour->pendingStartIndex_;
    behaviour->pendingStartIndex_ = -1;
    if (index >= 0 && static_cast<size_t>(index) < pending.size() && pending[index] == behaviour) {
        pending[index] = nullptr;
    }
}

void Runtime::QueueFree(Object* object) {
    state().pendingFree.push_back(object);
}

}  // namespace Engine
