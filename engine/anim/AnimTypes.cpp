#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterAnimTypes(Registry& registry) {
    registry.Enum<AnimatorParameterType>("Engine::AnimatorParameterType",
                                         {{"Float", AnimatorParameterType::Float},
                                          {"Int", AnimatorParameterType::Int},
                                          {"Bool", AnimatorParameterType::Bool},
                                          {"Trigger", AnimatorParameterType::Trigger}});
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
    registry.Record<AnimatorKey>("Engine::AnimatorKey")
        .Field("time", &AnimatorKey::time)
        .Field("value", &AnimatorKey::value)
        .Field("stepped", &AnimatorKey::stepped);
    registry.Record<AnimatorCurve>("Engine::AnimatorCurve")
        .Field("path", &AnimatorCurve::path)
        .Field("property", &AnimatorCurve::property)
        .Field("keys", &AnimatorCurve::keys);
    registry.Record<AnimatorState>("Engine::AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("curves", &AnimatorState::curves);
    registry.Record<AnimatorTransition>("Engine::AnimatorTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
    registry.Class<AnimatorController, Asset>("Engine::AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("defaultState", &AnimatorController::defaultState);
    registry.Class<Animator, Behaviour>("Engine::Animator")
        .Field("controller", &Animator::controller)
        .Field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace Engine
