/*
 * Makes the variables and their listeners known to the type registry under the names content uses.
 * Two templates register the members that the types share, and RegisterTypes calls them once for
 * each concrete class. Members outside that common set, such as `reverse` and the convertible
 * listeners' `setOnEnable`, are added next to the call concerned.
 */
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/events/ConvertibleFields.h"
#include "framework/variables/VariableListeners.h"
#include "framework/variables/Variables.h"

namespace Kelvane::Variables {

namespace {
// Tells at compile time whether a value type is an engine handle: false in general, true through
// the specialisation below for a handle to anything.
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Engine::Handle<T>> : std::true_type {};

template <class Variable>
void RegisterVariable(Engine::Registry& registry, const std::string& name) {
    // The name is joined to the namespace prefix, so "RectVariable" becomes
    // "Kelvane::Variables::RectVariable". Renaming a type here changes the name content must use.
    auto type = registry.Class<Variable, Core::BaseSO>("Kelvane::Variables::" + name);
    // `runtimeValue` is not registered: OnAfterLoad overwrites it with `initializeValue` in any
    // case.
    type.Field("isSavable", &Variable::isSavable)
        .Field("isRaiseEvent", &Variable::isRaiseEvent)
        .Method("SetValue", &Variable::SetValue)
        .Method("Raise", &Variable::Raise);
    // Scene objects cannot be named from a data asset: object variables start empty.
    using Value = std::decay_t<decltype(Variable::initializeValue)>;
    // The test must be made at compile time so that the field call is not instantiated for handle
    // types. AudioClipVariable holds a plain pointer, not a handle, so it does get the field.
    if constexpr (!IsHandle<Value>::value)
        type.Field("initializeValue", &Variable::initializeValue);
}

// Works for a listener with public `event`, `response` and `setOnEnable` members; the convertible
// listeners go through their own function further down.
template <class Listener>
void RegisterListener(Engine::Registry& registry, const std::string& name) {
    registry.Class<Listener, Core::BaseMono>("Kelvane::Variables::" + name)
        .Field("event", &Listener::event)
        .Field("response", &Listener::response)
        .Field("setOnEnable", &Listener::setOnEnable);
}

}  // namespace

void RegisterTypes(Engine::Registry& registry) {
    RegisterVariable<BooleanVariable>(registry, "BooleanVariable");
    RegisterVariable<IntegerVariable>(registry, "IntegerVariable");
    RegisterVariable<FloatVariable>(registry, "FloatVariable");
    RegisterVariable<DoubleVariable>(registry, "DoubleVariable");
    RegisterVariable<StringVariable>(registry, "StringVariable");
    RegisterVariable<ShortDoubleVariable>(registry, "ShortDoubleVariable");
    RegisterVariable<RectVariable>(registry, "RectVariable");
    RegisterVariable<Vector3Variable>(registry, "Vector3Variable");
    RegisterVariable<BoundsVariable>(registry, "BoundsVariable");
    RegisterVariable<TransformVariable>(registry, "TransformVariable");
    RegisterVariable<ObjectVariable>(registry, "ObjectVariable");
    RegisterVariable<AudioClipVariable>(registry, "AudioClipVariable");
    RegisterVariable<CameraVariable>(registry, "CameraVariable");
    RegisterVariable<LightVariable>(registry, "LightVariable");

    RegisterListener<BooleanVariableListener>(registry, "BooleanVariableListener");
    // RegisterListener covers just the three shared fields, so `reverse` is added through a second
    // Class call with the same type, base and name.
    registry.Class<BooleanVariableListener, Core::BaseMono>("Kelvane::Variables::BooleanVariableListener")
        .Field("reverse", &BooleanVariableListener::reverse);
    RegisterListener<IntegerVariableListener>(registry, "IntegerVariableListener");
    RegisterListener<FloatVariableListener>(registry, "FloatVariableListener");
    RegisterListener<DoubleVariableListener>(registry, "DoubleVariableListener");
    RegisterListener<StringVariableListener>(registry, "StringVariableListener");
    RegisterListener<ShortDoubleVariableListener>(registry, "ShortDoubleVariableListener");
    RegisterListener<RectVariableListener>(registry, "RectVariableListener");
    // The shared event function knows nothing of `setOnEnable`, which the variable listeners
    // declare themselves, so it is chained on here.
    Events::RegisterConvertibleListener<IntegerConvertibleVariableListener>(
        registry, "Kelvane::Variables::IntegerConvertibleVariableListener")
        .Field("setOnEnable", &IntegerConvertibleVariableListener::setOnEnable);
    Events::RegisterConvertibleListener<FloatConvertibleVariableListener>(
        registry, "Kelvane::Variables::FloatConvertibleVariableListener")
        .Field("setOnEnable", &FloatConvertibleVariableListener::setOnEnable);
    Events::RegisterConvertibleListener<ShortDoubleConvertibleVariableListener>(
        registry, "Kelvane::Variables::ShortDoubleConvertibleVariableListener")
        .Field("setOnEnable", &ShortDoubleConvertibleVariableListener::setOnEnable);
}

}  // namespace Kelvane::Variables
