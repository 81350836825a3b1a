#pragma once

#include "engine/content/CallbackList.h"
#include "framework/variables/BaseVariable.h"
#include "framework/variables/VariableListeners.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class Artifact;
class Class;
class WeaponSkill;

// The hero class on display or picked for a run, with its listener and response.
class ClassVariable : public Kelvane::Variables::BaseVariable<Class*> {};
using ClassEventResponse = Engine::CallbackList<Class*>;
class ClassVariableListener
    : public Kelvane::Variables::BaseVariableListener<Class*, ClassVariable, ClassEventResponse> {};

// The artifact on display or being upgraded, with its listener and response.
class ArtifactVariable : public Kelvane::Variables::BaseVariable<Artifact*> {};
using ArtifactEventResponse = Engine::CallbackList<Artifact*>;
class ArtifactVariableListener
    : public Kelvane::Variables::BaseVariableListener<Artifact*, ArtifactVariable, ArtifactEventResponse> {};

// The main weapon whose card was tapped last, with its listener and response.
class WeaponVariable : public Kelvane::Variables::BaseVariable<WeaponSkill*> {};
using WeaponEventResponse = Engine::CallbackList<WeaponSkill*>;
class WeaponVariableListener
    : public Kelvane::Variables::BaseVariableListener<WeaponSkill*, WeaponVariable, WeaponEventResponse> {};

void ReflectProgressionVariables(Engine::Registry& registry);

}  // namespace Torvask
