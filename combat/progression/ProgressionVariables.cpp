/*
 * Registers three variable types and their listeners with the reflection registry under fixed
 * names. One template handles each pair, so all three expose the same fields and methods.
 */
#include "combat/progression/ProgressionVariables.h"

#include "combat/progression/Artifact.h"
#include "combat/progression/Class.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

namespace {

// Needs a Variable and a Listener that have the members named below, as the pairs built on the
// framework's base templates do. The names are plain strings given apart from the types, so the
// compiler cannot notice a swapped or mismatched name; keep variable first and listener second in
// both lists.
template <class Variable, class Listener>
void ReflectVariable(Engine::Registry& registry, const std::string& variable, const std::string& listener) {
    registry.Class<Variable, Kelvane::Core::BaseSO>(variable)
        .Field("initializeValue", &Variable::initializeValue)
        .Field("isRaiseEvent", &Variable::isRaiseEvent)
        .Method("SetValue", &Variable::SetValue)
        .Method("Raise", &Variable::Raise);
    registry.Class<Listener, Kelvane::Core::BaseMono>(listener)
        .Field("event", &Listener::event)
        .Field("response", &Listener::response)
        .Field("setOnEnable", &Listener::setOnEnable);
}

}  // namespace

void ReflectProgressionVariables(Engine::Registry& registry) {
    ReflectVariable<ClassVariable, ClassVariableListener>(registry, "Torvask::ClassVariable",
                                                          "Torvask::ClassVariableListener");
    ReflectVariable<ArtifactVariable, ArtifactVariableListener>(registry, "Torvask::ArtifactVariable",
                                                                "Torvask::ArtifactVariableListener");
    ReflectVariable<WeaponVariable, WeaponVariableListener>(registry, "Torvask::WeaponVariable",
                                                            "Torvask::WeaponVariableListener");
}

}  // namespace Torvask
