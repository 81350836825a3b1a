/*
 * Runs a state machine over an AnimatorController and writes the sampled curves to transforms.
 * Parameter values live in values_, in the same order as the controller's parameters, and the
 * setters only store them; they take effect when Advance tests the transitions. Each step moves
 * the time, takes at most one transition and then applies the pose. Entry points that need the
 * state or the values call EnsureStarted first, so they also work before Awake.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Plain integers let Parameter take -1 for "no second type", which is not an enumerator.
constexpr int kFloat = static_cast<int>(AnimatorParameterType::Float);
constexpr int kInt = static_cast<int>(AnimatorParameterType::Int);
constexpr int kBool = static_cast<int>(AnimatorParameterType::Bool);
constexpr int kTrigger = static_cast<int>(AnimatorParameterType::Trigger);

// Finds the last key at or before the time and blends towards the next. With values 0 at time 0
// and 10 at time 2, time 0.5 gives 2.5. The keys must be sorted and not empty; ApplyPose skips
// empty curves. Of several keys at the same time, the last one wins.
Vector3 Sample(const std::vector<AnimatorKey>& keys, float time) {
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimatorKey& key) { return t < key.time; });
    // Before the first key its value is held, and there is no earlier key to step back to.
    if (next == keys.begin())
        return keys.front().value;
    const AnimatorKey& from = *(next - 1);
    if (next == keys.end() || from.stepped)
        return from.value;
    const float span = next->time - from.time;
    return Vector3::LerpUnclamped(from.value, next->value, span > 0.0f ? (time - from.time) / span : 1.0f);
}

}  // namespace

// Enters the default state without posing it; the first pose comes from Advance or Play.
void Animator::Awake() {
    EnsureStarted();
}

void Animator::Update() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::EnsureStarted() {
    // Assigning a different controller makes the next use start over with fresh values. Changes
    // inside the same controller are not noticed, since only the pointers are compared.
    if (started_ == controller)
        return;
    started_ = controller;
    values_.clear();
    state_ = -1;
    time_ = 0.0f;
    // Without a controller, state_ stays -1 and values_ stays empty, which the other methods treat
    // as nothing to play.
    if (!controller)
        return;
    // One value per parameter in the same order, so an index from FindParameter works in both
    // lists.
    for (const AnimatorParameter& parameter : controller->parameters)
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    const int first = controller->defaultStateIndex();
    if (first >= 0)
        Enter(first, 0.0f);
}

int Animator::Parameter(std::string_view name, int typeA, int typeB, const char* operation) const {
    // The getters are const but may be the first use of the animator, so the lazy start has to
    // cast constness away.
    const_cast<Animator*>(this)->EnsureStarted();
    const int index = controller ? controller->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) +
                     "\" does not exist");
        return -1;
    }
    const int type = static_cast<int>(controller->parameters[static_cast<size_t>(index)].type);
    if (type != typeA && type != typeB) {
        Log::Warning("Animator on \"" + gameObject().name() + "\": " + operation + " does not fit parameter \"" +
                     std::string(name) + "\"");
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, kBool, -1, "SetBool"); i >= 0)
        values_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    // Triggers keep their flag in the same boolean, so they can be read here, while SetBool
    // refuses them.
    const int i = Parameter(name, kBool, kTrigger, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, kInt, -1, "SetInteger"); i >= 0)
        values_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, kInt, -1, "GetInteger");
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, kFloat, -1, "SetFloat"); i >= 0)
        values_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, kFloat, -1, "GetFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger is a flag, not a count: setting it twice before a transition takes it still
    // causes one transition.
    if (const int i = Parameter(name, kTrigger, -1, "SetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, kTrigger, -1, "ResetTrigger"); i >= 0)
        values_[static_cast<size_t>(i)].b = false;
}

bool Animator::HasState(std::string_view name) const {
    // Neither starts the animator nor logs, so callers can probe for a state before Play, which
    // warns when it is missing.
    return controller && controller->FindState(name) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureStarted();
    const int index = controller && layer == 0 ? controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) + "\" on layer " +
                     std::to_string(layer));
        return;
    }
    // Turns the fraction into seconds: 0.5 of a 2 second state starts at 1. Playing the current
    // state restarts it.
    Enter(index, normalizedTime * controller->states[static_cast<size_t>(index)].length);
    ApplyPose();
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureStarted();
    AnimatorStateInfo info;
    if (state_ < 0 || layer != 0)
        return info;
    const AnimatorState& state = controller->states[static_cast<size_t>(state_)];
    info.name = state.name;
    info.length = state.length;
    info.loop = state.loop;
    // A state without length counts as fully played, which avoids dividing by zero and lets exit
    // times up to 1 pass at once.
    info.normalizedTime = state.length > 0.0f ? time_ / state.length : 1.0f;
    return info;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const int index = controller->FindParameter(condition.parameter);
    // A condition on an unknown parameter fails, so its transition is never taken. Advance relies
    // on this when it clears triggers.
    if (index < 0)
        return false;
    const Value& value = values_[static_cast<size_t>(index)];
    const bool isInt = controller->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Int;
    // Integers are compared as floats because the threshold is a float.
    const float number = isInt ? static_cast<float>(value.i) : value.f;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.b;
        case AnimatorConditionMode::IfNot:
            return !value.b;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            return number == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != condition.threshold;
    }
    return false;
}

void Animator::Advance(float delta) {
    EnsureStarted();
    if (state_ < 0)
        return;
    time_ += delta * controller->states[static_cast<size_t>(state_)].speed;
    // Measured after the time has moved, so an exit time reached in this step counts in this step.
    const float normalized = GetCurrentStateInfo().normalizedTime;
    for (const AnimatorTransition& transition : controller->transitions) {
        const int target = controller->FindState(transition.to);
        if (target < 0)
            continue;
        // An empty "from" means any state except the target; otherwise the target would restart on
        // each step while the conditions hold. A transition that names its own target as "from"
        // may restart it.
        if (transition.from.empty() ? target == state_ : controller->FindState(transition.from) != state_)
            continue;
        if (transition.hasExitTime && normalized < transition.exitTime)
            continue;
        // With no conditions this is true, so such a transition depends only on its source state
        // and exit time.
        if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                         [this](const AnimatorCondition& condition) { return Holds(condition); }))
            continue;
        // Triggers are cleared only once the whole transition qualifies, so one that fails another
        // condition stays set for later steps. The index needs no check, as Holds has already
        // rejected missing parameters.
        for (const AnimatorCondition& condition : transition.conditions) {
            const int index = controller->FindParameter(condition.parameter);
            if (controller->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(index)].b = false;
        }
        // The new state starts at 0, and time beyond the exit point is not carried over. Stopping
        // here keeps a single step from running through several states.
        Enter(target, 0.0f);
        break;
    }
    ApplyPose();
}

// Missing objects are reported here, once per entry, because ApplyPose runs on every step and
// skips them silently.
void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    for (const AnimatorCurve& curve : controller->states[static_cast<size_t>(state)].curves) {
        if (!curve.path.empty() && !transform().Find(curve.path))
            Log::Warning("Animator on \"" + gameObject().name() + "\": state \"" +
                         controller->states[static_cast<size_t>(state)].name + "\" animates missing object \"" +
                         curve.path + "\"");
    }
}

// Needs a valid state_; both callers make sure of that.
void Animator::ApplyPose() {
    const AnimatorState& state = controller->states[static_cast<size_t>(state_)];
    float at = 0.0f;
    // With length 2 and time 5, a looping state is sampled at 1 and any other state at 2. A state
    // without length is sampled at 0.
    if (state.length > 0.0f)
        at = state.loop ? Mathf::Repeat(time_, state.length) : std::clamp(time_, 0.0f, state.length);
    for (const AnimatorCurve& curve : state.curves) {
        if (curve.keys.empty())
            continue;
        // Looked up again for each pose, so an object added or removed under the animator is
        // picked up without re-entering the state.
        Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!target)
            continue;
        const Vector3 value = Sample(curve.keys, at);
        switch (curve.property) {
            case AnimatorProperty::LocalPosition:
                target->SetLocalPosition(value);
                break;
            case AnimatorProperty::LocalEulerAngles:
                target->SetLocalEulerAngles(value);
                break;
            case AnimatorProperty::LocalScale:
                target->SetLocalScale(value);
                break;
        }
    }
}

}  // namespace Engine
