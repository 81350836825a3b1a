/*
 * Makes the ease kinds and animation curves known to the type registry, so that content can name
 * an ease by its string and write a curve as JSON. ReadCurve is handed over as the reader for
 * curves; it reports bad input through its return value and a reason text.
 */
#include "engine/tween/TweenTypes.h"

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Ease.h"

namespace Engine {

namespace {

// A curve is a list of keys: { "time": t, "value": v } with optional "inTangent" and "outTangent" slopes.
bool ReadCurve(const nlohmann::json& json, AnimationCurve& curve, std::string& reason) {
    if (!json.is_array()) {
        reason = "expected a list of keys";
        return false;
    }
    // Keys are collected here first, so the caller's curve stays untouched when a later entry
    // turns out to be bad.
    std::vector<Keyframe> keys;
    for (const nlohmann::json& entry : json) {
        // Reads one field of the entry. A missing field fails only if it is required, while a
        // present field of the wrong type fails even if it is optional.
        const auto number = [&entry](const char* name, float& out, bool required) {
            const auto found = entry.find(name);
            // For an optional field `out` is left as it was, so a key without "inTangent" keeps
            // the slope a new Keyframe starts with.
            if (found == entry.end())
                return !required;
            // Integers count as numbers too, so both 1 and 1.0 are accepted.
            if (!found->is_number())
                return false;
            out = found->get<float>();
            return true;
        };
        Keyframe key;
        // The object check has to come first: the chain stops at the first failure, so no field is
        // looked up in an entry that is not an object.
        if (!entry.is_object() || !number("time", key.time, true) || !number("value", key.value, true) ||
            !number("inTangent", key.inTangent, false) || !number("outTangent", key.outTangent, false)) {
            reason = "expected a key { \"time\", \"value\", \"inTangent\", \"outTangent\" } of numbers";
            return false;
        }
        keys.push_back(key);
    }
    // Keys are passed on in the order they were listed. An empty list is not an error here; it
    // gives a curve built from no keys.
    curve = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace

void RegisterTweenTypes(Registry& registry) {
    // The strings are what content has to spell, so renaming one breaks content that uses it; an
    // ease added to the enum needs its own entry here to be reachable by name.
    registry.Enum<Ease>("Engine::Ease", {{"Linear", Ease::Linear},
                                         {"InSine", Ease::InSine},
                                         {"OutSine", Ease::OutSine},
                                         {"InOutSine", Ease::InOutSine},
                                         {"InQuad", Ease::InQuad},
                                         {"OutQuad", Ease::OutQuad},
                                         {"InOutQuad", Ease::InOutQuad},
                                         {"InCubic", Ease::InCubic},
                                         {"OutCubic", Ease::OutCubic},
                                         {"InOutCubic", Ease::InOutCubic},
                                         {"InQuart", Ease::InQuart},
                                         {"OutQuart", Ease::OutQuart},
                                         {"InOutQuart", Ease::InOutQuart},
                                         {"InQuint", Ease::InQuint},
                                         {"OutQuint", Ease::OutQuint},
                                         {"InOutQuint", Ease::InOutQuint},
                                         {"InExpo", Ease::InExpo},
                                         {"OutExpo", Ease::OutExpo},
                                         {"InOutExpo", Ease::InOutExpo},
                                         {"InCirc", Ease::InCirc},
                                         {"OutCirc", Ease::OutCirc},
                                         {"InOutCirc", Ease::InOutCirc},
                                         {"InElastic", Ease::InElastic},
                                         {"OutElastic", Ease::OutElastic},
                                         {"InOutElastic", Ease::InOutElastic},
                                         {"InBack", Ease::InBack},
                                         {"OutBack", Ease::OutBack},
                                         {"InOutBack", Ease::InOutBack},
                                         {"InBounce", Ease::InBounce},
                                         {"OutBounce", Ease::OutBounce},
                                         {"InOutBounce", Ease::InOutBounce}});
    registry.Value<AnimationCurve>("Engine::AnimationCurve", ReadCurve);
}

}  // namespace Engine
