/*
 * Tells the registry about the core object types, each after the base it names, along with the
 * properties and methods that can be reached by name. It also installs the hook that repairs
 * references in copied templates. That hook uses the registered field data of a copy's type, so
 * the registration and the remapping here depend on each other.
 */
#include "engine/content/Asset.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"

namespace Engine {

namespace {
// Copies of templates keep pointing into the template until their registered references are moved to the copies.
void RemapReferences(Component& copy, const CloneMap& map) {
    // Looks in the singleton, not in the registry passed to RegisterCoreTypes; a copy whose type
    // is not found there keeps its references unchanged.
    const Registry& registry = Registry::Instance();
    if (const TypeInfo* type = registry.TypeOf(copy))
        registry.RemapFields(*type, type->FromObject(&copy), map);
}
}  // namespace

void RegisterCoreTypes(Registry& registry) {
    registry.Class<Object>("Engine::Object");
    registry.Class<GameObject, Object>("Engine::GameObject").Method("SetActive", &GameObject::SetActive);
    registry.Class<Component, Object>("Engine::Component");
    registry.Class<Behaviour, Component>("Engine::Behaviour")
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
        .Method("SetEnabled", &Behaviour::SetEnabled);
    // The short names stand for local values: "rotation" is read and written as local Euler
    // angles, not as a world rotation.
    registry.Class<Transform, Component>("Engine::Transform")
        .Property("position", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("scale", &Transform::localScale, &Transform::SetLocalScale);
    registry.Class<RectTransform, Transform>("Engine::RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    registry.Class<Asset, Object>("Engine::Asset");
    SetReferenceRemapper(&RemapReferences);
}

}  // namespace Engine
