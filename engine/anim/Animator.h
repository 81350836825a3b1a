#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {

class AnimatorController;
struct AnimatorCondition;

// What an animator is playing: the state's name, its length in seconds and the time played so far as a fraction of
// the length (counting on past 1: 2.5 is halfway through the third loop).
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    float normalizedTime = 0.0f;
    bool loop = false;

    bool IsName(std::string_view state) const { return name == state; }
};

// Runs an AnimatorController on its object: keeps the parameter values, follows the transitions and poses the
// transforms its states' curves name. Advances in Update by game time, or by real time with `unscaledTime`.
// Parameters that do not exist, or have another type, are logged and ignored.
class Animator : public Behaviour {
public:
    Animator() = default;
    // A copy takes the authored fields and starts afresh.
    Animator(const Animator& other)
        : Behaviour(other), controller(other.controller), unscaledTime(other.unscaledTime) {}

    AnimatorController* controller = nullptr;
    bool unscaledTime = false;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    bool HasState(std::string_view name) const;
    // Enters the named state at once at `normalizedTime` of its length and poses it. Only layer 0 exists; another
    // layer or an unknown state is logged and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // The current state; empty when there is no controller or it has no states.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;

    // One step: the state's time advances by `delta`, then the first transition whose conditions hold is taken and
    // the pose is applied. Update calls it with the frame's delta.
    void Advance(float delta);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    // Resets parameters and enters the default state the first time the animator is used with its controller.
    void EnsureStarted();
    // The parameter's index when it exists with one of the two types (-1 otherwise, logged).
    int Parameter(std::string_view name, int typeA, int typeB, const char* operation) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(int state, float time);
    void ApplyPose();

    const AnimatorController* started_ = nullptr;
    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0.0f;
};

}  // namespace Engine
