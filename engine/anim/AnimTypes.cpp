/*
 * Describes the animation enums, records, assets and components to the reflection registry,
 * pairing each name string with a C++ member or enumerator. Skeleton references get their own JSON
 * reader, which turns a file name into a loaded asset. The interface skeleton component is added
 * only when Graphic is already registered, so the interface types have to be registered before
 * this runs.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/SkeletalGraphic.h"
#include "engine/anim/SkeletonAsset.h"
#include "engine/anim/Skeletons.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterAnimTypes(Registry& registry) {
    registry.Enum<AnimatorParameterType>("Engine::AnimatorParameterType",
                                         {{"Float", AnimatorParameterType::Float},
                                          {"Int", AnimatorParameterType::Int},
                                          {"Bool", AnimatorParameterType::Bool},
                                          {"Trigger", AnimatorParameterType::Trigger}});
    // If and IfNot test the boolean value of a parameter and ignore the threshold; the other four
    // compare its number with the threshold.
    registry.Enum<AnimatorConditionMode>("Engine::AnimatorConditionMode",
                                         {{"If", AnimatorConditionMode::If},
                                          {"IfNot", AnimatorConditionMode::IfNot},
                                          {"Greater", AnimatorConditionMode::Greater},
                                          {"Less", AnimatorConditionMode::Less},
                                          {"Equals", AnimatorConditionMode::Equals},
                                          {"NotEqual", AnimatorConditionMode::NotEqual}});
    registry.Enum<AnimatorProperty>("Engine::AnimatorProperty",
                                    {{"LocalPosition", AnimatorProperty::LocalPosition},
                                     {"LocalEulerAngles", AnimatorProperty::LocalEulerAngles},
                                     {"LocalScale", AnimatorProperty::LocalScale}});
    // All three defaults are present whatever the type is. The animator copies them all and its
    // type checks decide which one is used; a trigger starts from defaultBool.
    registry.Record<AnimatorParameter>("Engine::AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
    registry.Record<AnimatorCondition>("Engine::AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    // Keys must be stored in ascending time, because sampling finds them by binary search. A
    // stepped key holds its value until the next key instead of blending towards it.
    registry.Record<AnimatorKey>("Engine::AnimatorKey")
        .Field("time", &AnimatorKey::time)
        .Field("value", &AnimatorKey::value)
        .Field("stepped", &AnimatorKey::stepped);
    // An empty path animates the animator's own object; any other path is looked up from its
    // transform.
    registry.Record<AnimatorCurve>("Engine::AnimatorCurve")
        .Field("path", &AnimatorCurve::path)
        .Field("property", &AnimatorCurve::property)
        .Field("keys", &AnimatorCurve::keys);
    // The length is authored separately from the keys and limits the time that is sampled. With
    // length 1 and keys at 0 and 2, playback gets only halfway to the second key.
    registry.Record<AnimatorState>("Engine::AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("curves", &AnimatorState::curves);
    // An empty "from" matches every state except the target. exitTime is a fraction of the state's
    // length, so 0.75 of a 2 second state means 1.5 seconds.
    registry.Record<AnimatorTransition>("Engine::AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
    // The order of the transitions matters: the animator takes the first one that qualifies.
    registry.Class<AnimatorController, Asset>("Engine::AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("defaultState", &AnimatorController::defaultState);
    registry.Class<Animator, Behaviour>("Engine::Animator")
        .Field("controller", &Animator::controller)
        .Field("unscaledTime", &Animator::unscaledTime);

    // A skeleton is named by its file below the skeletons folder, without ".json".
    registry.Value<const SkeletonAsset*>(
        "Engine::SkeletonAsset", [](const nlohmann::json& json, const SkeletonAsset*& value, std::string& reason) {
            // Null is a valid value that clears the reference, so it succeeds without a reason.
            if (json.is_null()) {
                value = nullptr;
                return true;
            }
            // The type is checked first because get<std::string>() throws on JSON that is not a
            // string, while this reader reports failure through its result and reason.
            if (!json.is_string()) {
                reason = "expected the name of a skeleton file";
                return false;
            }
            // The value is overwritten even when loading fails, so after a failure it is null
            // rather than the previous skeleton.
            value = Skeletons::Load(json.get<std::string>());
            if (!value)
                reason = "no readable skeleton \"" + json.get<std::string>() + "\" in " + Skeletons::folder().string();
            return value != nullptr;
        });
    // Content uses the strings, which differ from some members: "skeleton" fills skeletonData and
    // "animation" fills startingAnimation.
    registry.Class<SkeletalAnimation, Behaviour>("Engine::SkeletalAnimation")
        .Field("skeleton", &SkeletalAnimation::skeletonData)
        .Field("initialSkin", &SkeletalAnimation::initialSkin)
        .Field("animation", &SkeletalAnimation::startingAnimation)
        .Field("loop", &SkeletalAnimation::loop)
        .Field("timeScale", &SkeletalAnimation::timeScale)
        .Field("unscaledTime", &SkeletalAnimation::unscaledTime)
        .Field("initialFlipX", &SkeletalAnimation::initialFlipX);
    // The interface skeleton derives from the interface's Graphic, registered by the interface types.
    if (registry.Find<Graphic>()) {
        // Repeats the field names of SkeletalAnimation, so the shared settings are written the
        // same way for both components, and adds pixelsPerUnit.
        registry.Class<SkeletalGraphic, Graphic>("Engine::SkeletalGraphic")
            .Field("skeleton", &SkeletalGraphic::skeletonData)
            .Field("initialSkin", &SkeletalGraphic::initialSkin)
            .Field("animation", &SkeletalGraphic::startingAnimation)
            .Field("loop", &SkeletalGraphic::loop)
            .Field("timeScale", &SkeletalGraphic::timeScale)
            .Field("unscaledTime", &SkeletalGraphic::unscaledTime)
            .Field("initialFlipX", &SkeletalGraphic::initialFlipX)
            .Field("pixelsPerUnit", &SkeletalGraphic::pixelsPerUnit);
    }
}

}  // namespace Engine
