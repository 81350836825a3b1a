#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/fsm/StateMachine.h"

namespace Torvask {

// A character's state machine together with the states it owns. A copy of a character (a template instantiated)
// starts without states: its own initialisation builds them.
class CharacterStateMachine : public Kelvane::FiniteStateMachine::StateMachine {
public:
    CharacterStateMachine() = default;
    CharacterStateMachine(const CharacterStateMachine&) : StateMachine() {}
    CharacterStateMachine& operator=(const CharacterStateMachine&) = delete;

    // Replaces the machine's states (no state is current until the first change). Adds states in order with
    // Add, then call Build.
    template <class S, class... Args>
    S& Add(Args&&... args) {
        auto state = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *state;
        pending_.push_back(std::move(state));
        return added;
    }
    void Build() {
        static_cast<StateMachine&>(*this) = StateMachine();
        owned_ = std::move(pending_);
        pending_.clear();
        std::vector<Kelvane::FiniteStateMachine::State*> states;
        for (const auto& state : owned_)
            states.push_back(state.get());
        InitStates(std::move(states));
    }

private:
    std::vector<std::unique_ptr<Kelvane::FiniteStateMachine::State>> owned_;
    std::vector<std::unique_ptr<Kelvane::FiniteStateMachine::State>> pending_;
};

}  // namespace Torvask
