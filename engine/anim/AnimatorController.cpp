/*
 * Looks up states and parameters of a state machine by name and reports authoring mistakes after
 * loading. Both lookups take the first match and give -1 for an unknown name, which the load check
 * uses as its test for broken references. That check only logs: it changes nothing and carries on
 * after a problem, so one load lists all it finds.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace Engine {

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states.empty())
        return -1;
    // An empty or unknown default falls back to state 0, which leaves -1 for a controller without
    // states.
    const int named = defaultState.empty() ? 0 : FindState(defaultState);
    return named < 0 ? 0 : named;
}

void AnimatorController::OnAfterLoad() {
    const auto problem = [this](const std::string& text) {
        Log::Error("Animator controller \"" + name() + "\": " + text);
    };
    if (!defaultState.empty() && FindState(defaultState) < 0)
        problem("default state \"" + defaultState + "\" does not exist");
    for (const AnimatorState& state : states) {
        if (state.length <= 0.0f)
            problem("state \"" + state.name + "\" needs a length above 0");
        for (const AnimatorCurve& curve : state.curves) {
            // Compares neighbours from the second key on. Equal times pass: 0, 1, 1 is accepted,
            // while 0, 2, 1 is reported.
            for (size_t i = 1; i < curve.keys.size(); ++i) {
                if (curve.keys[i].time < curve.keys[i - 1].time)
                    problem("the keys of \"" + curve.path + "\" in state \"" + state.name + "\" are not in time order");
            }
        }
    }
    for (const AnimatorTransition& transition : transitions) {
        // An empty `from` stands for any state, so it is not looked up; `to` has no such meaning
        // and is looked up as it stands.
        if (!transition.from.empty() && FindState(transition.from) < 0)
            problem("transition from unknown state \"" + transition.from + "\"");
        if (FindState(transition.to) < 0)
            problem("transition to unknown state \"" + transition.to + "\"");
        for (const AnimatorCondition& condition : transition.conditions) {
            if (FindParameter(condition.parameter) < 0)
                problem("transition to \"" + transition.to + "\" tests unknown parameter \"" + condition.parameter +
                        "\"");
        }
    }
}

}  // namespace Engine
