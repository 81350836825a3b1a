#pragma once

#include <any>

namespace Kelvane::FiniteStateMachine {

class StateMachine;

// One state of a machine; subclasses override the hooks they need.
class State {
public:
    virtual ~State() = default;

    StateMachine* stateMachine() const { return stateMachine_; }

    template <class T>
    void ChangeState();

    void StateEnter(State* from, const std::any& data) { OnStateEnter(from, data); }
    void StateTick() { OnStateUpdate(); }
    void StateFixedTick() { OnStateFixedUpdate(); }
    void StateExit(State* to) { OnStateExit(to); }

protected:
    virtual void OnStateEnter(State* /*from*/, const std::any& /*data*/) {}
    virtual void OnStateUpdate() {}
    virtual void OnStateFixedUpdate() {}
    virtual void OnStateExit(State* /*to*/) {}

private:
    friend class StateMachine;
    StateMachine* stateMachine_ = nullptr;
};

}  // namespace Kelvane::FiniteStateMachine
