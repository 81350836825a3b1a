#pragma once

#include <any>
#include <stdexcept>
#include <vector>

#include "framework/fsm/State.h"

namespace Kelvane::FiniteStateMachine {

// A fixed set of states chosen by type, with one current state. A change tells the old state it is left, then the
// new one that it is entered; `CurrentState` is already the new one during the exit.
class StateMachine {
public:
    State* CurrentState() const { return current_; }
    const std::vector<State*>& States() const { return states_; }

    // The states belong to the caller and must outlive the machine's use of them.
    void InitStates(std::vector<State*> states) {
        states_ = std::move(states);
        initialized_ = true;
        for (State* state : states_)
            state->stateMachine_ = this;
    }

    // Changes to the first state, in order, that is a T (or derives from it); to no state when there is none.
    template <class T>
    void ChangeState(const std::any& data = {}) {
        if (!initialized_)
            throw std::logic_error("ChangeState before InitStates");
        State* target = nullptr;
        for (State* state : states_) {
            if (dynamic_cast<T*>(state)) {
                target = state;
                break;
            }
        }
        SwitchTo(target, data);
    }

    void Tick() {
        if (current_)
            current_->OnStateUpdate();
    }
    void FixedTick() {
        if (current_)
            current_->OnStateFixedUpdate();
    }

private:
    void SwitchTo(State* target, const std::any& data) {
        State* previous = current_;
        if (target == previous)
            return;
        current_ = target;
        if (previous)
            previous->OnStateExit(target);
        // A change made inside the exit hook has already moved on: do not enter a state that is no longer current.
        if (target && current_ == target)
            target->OnStateEnter(previous, data);
    }

    std::vector<State*> states_;
    State* current_ = nullptr;
    bool initialized_ = false;
};

template <class T>
void State::ChangeState() {
    stateMachine_->ChangeState<T>();
}

}  // namespace Kelvane::FiniteStateMachine
