#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named value the game sets and transitions test. The default that matches the type applies.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If: a bool or trigger is set; IfNot: a bool is clear; Greater, Less: a float or int against the threshold;
// Equals, NotEqual: an int against the threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

enum class AnimatorProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimatorKey {
    float time = 0.0f;
    Vector3 value;
    bool stepped = false;
};

// Keys of one transform property of the animator's object ("" as path) or of a descendant ("Door/Left").
struct AnimatorCurve {
    std::string path;
    AnimatorProperty property = AnimatorProperty::LocalPosition;
    std::vector<AnimatorKey> keys;
};

// A state: `length` seconds of curves, looping or held at the end, played at `speed`.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimatorCurve> curves;
};

// Moves from `from` (empty: from any other state) to `to` when every condition holds and, with an exit time, once
// the state's normalised time has reached it. Triggers that a transition tests are consumed when it is taken.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// An authored state machine for Animator components: parameters, states and the transitions between them.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // The state entered first; the first state when empty.
    std::string defaultState;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int defaultStateIndex() const;

    // Checks the names used by the transitions and curves; problems are logged with the asset's name.
    void OnAfterLoad() override;
};

}  // namespace Engine
