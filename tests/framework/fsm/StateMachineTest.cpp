#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/fsm/StateMachine.h"

namespace Kelvane::FiniteStateMachine {
namespace {

std::vector<std::string> journal;

class Named : public State {
public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    std::function<void()> onEnter, onExit;

protected:
    void OnStateEnter(State* from, const std::any& data) override {
        journal.push_back(name_ + ".enter(" + NameOf(from) + (data.has_value() ? ",data" : "") + ")");
        if (onEnter)
            std::exchange(onEnter, nullptr)();
    }
    void OnStateExit(State* to) override {
        journal.push_back(name_ + ".exit(" + NameOf(to) + ")");
        if (onExit)
            std::exchange(onExit, nullptr)();
    }
    void OnStateUpdate() override { journal.push_back(name_ + ".update"); }

private:
    static std::string NameOf(State* state) { return state ? static_cast<Named*>(state)->name_ : "none"; }
    std::string name_;
};

class Idle : public Named {
public:
    Idle() : Named("Idle") {}
};
class Move : public Named {
public:
    explicit Move(std::string name = "Move") : Named(std::move(name)) {}
};
class Sprint : public Move {
public:
    Sprint() : Move("Sprint") {}
};
class Dead : public Named {
public:
    Dead() : Named("Dead") {}
};

using Lines = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        machine.InitStates({&idle, &move, &run});
    }
    StateMachine machine;
    Idle idle;
    Move move;
    Sprint run;
};

TEST_F(StateMachineTest, ChangesEnterAndExitByType) {
    machine.ChangeState<Idle>(std::any(1));
    machine.ChangeState<Idle>(std::any(2));  // already current: nothing, data dropped
    machine.ChangeState<Move>();             // Move and Sprint are both Moves: the first listed wins
    machine.Tick();
    machine.ChangeState<Dead>();  // no such state: leaves the machine without one
    machine.Tick();
    EXPECT_EQ(journal, (Lines{"Idle.enter(none,data)", "Idle.exit(Move)", "Move.enter(Idle)", "Move.update",
                              "Move.exit(none)"}));
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

TEST_F(StateMachineTest, ChangesRequestedInsideHooks) {
    machine.ChangeState<Idle>();
    journal.clear();
    // From inside an enter hook the new change completes before the outer one returns.
    move.onEnter = [&] { machine.ChangeState<Idle>(); };
    machine.ChangeState<Move>();
    EXPECT_EQ(journal, (Lines{"Idle.exit(Move)", "Move.enter(Idle)", "Move.exit(Idle)", "Idle.enter(Move)"}));
    journal.clear();
    // From inside an exit hook: the outer change does not enter a state that is no longer current.
    idle.onExit = [&] { machine.ChangeState<Sprint>(); };
    machine.ChangeState<Move>();
    EXPECT_EQ(journal, (Lines{"Idle.exit(Move)", "Move.exit(Sprint)", "Sprint.enter(Move)"}));
    EXPECT_EQ(machine.CurrentState(), &run);
}

TEST(StateMachineSetup, ChangeBeforeInitStatesFails) {
    StateMachine machine;
    EXPECT_THROW(machine.ChangeState<Idle>(), std::logic_error);
}

}  // namespace
}  // namespace Kelvane::FiniteStateMachine
