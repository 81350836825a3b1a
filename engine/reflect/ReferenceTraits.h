/*
 * Lets content files name assets, prefabs and objects of the same file, and turns those names into
 * typed pointers or handles. The three readers share one path: ReadReferenceText sorts null from a
 * name, a Resolve function looks the name up through the context's resolver, and a cast or Pick
 * narrows the result to T. A null clears the value, while a failure at a later step returns early
 * and leaves the old value in place. Handles alone also have a Remap, which redirects them when
 * objects are cloned.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/reflect/ValueType.h"

namespace Engine {

namespace Reflect {
// The referenced name, or null for a JSON null; records an error and returns false for anything else.
bool ReadReferenceText(const nlohmann::json& json, ReadContext& context, std::string& text, bool& isNull);
// A null from any of these three lookups has already been dealt with, including the reporting of
// any reason given, so a caller need only stop.
Asset* ResolveAsset(const std::string& name, ReadContext& context);
GameObject* ResolvePrefab(const std::string& path, ReadContext& context);
GameObject* ResolveObject(const std::string& path, ReadContext& context);
void ReportWrongAsset(const std::string& name, const Asset& found, const std::type_info& wanted, ReadContext& context);
void ReportMissingComponent(const std::string& path, const std::type_info& wanted, ReadContext& context);

// The object itself, or its first component of type T.
template <class T>
T* Pick(GameObject& object) {
    // An object is its own answer for these two types, so the component lookup is not even
    // instantiated for them.
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
        return &object;
    } else {
        return object.GetComponent<T>();
    }
}
}  // namespace Reflect

// A data asset, by its name.
template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry& registry) {
        return "asset reference to " + Reflect::DescribeRegistered(registry, typeid(T));
    }
    static void Read(const nlohmann::json& json, T*& value, ReadContext& context) {
        std::string name;
        bool isNull = false;
        if (!Reflect::ReadReferenceText(json, context, name, isNull))
            return;
        if (isNull) {
            value = nullptr;
            return;
        }
        Asset* asset = Reflect::ResolveAsset(name, context);
        if (!asset)
            return;
        // Lookup goes by name alone, so the asset found may be of another class. The cast accepts
        // T and classes derived from it.
        T* typed = dynamic_cast<T*>(asset);
        if (!typed) {
            Reflect::ReportWrongAsset(name, *asset, typeid(T), context);
            return;
        }
        value = typed;
    }
};

// A template object (the root of a prefab), or the root's component of type T, by the prefab's path.
template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>>> {
    static constexpr bool kHasReferences = false;
    static std::string Describe(const Registry& registry) {
        return "prefab reference to " + Reflect::DescribeRegistered(registry, typeid(T));
    }
    static void Read(const nlohmann::json& json, T*& value, ReadContext& context) {
        std::string path;
        bool isNull = false;
        if (!Reflect::ReadReferenceText(json, context, path, isNull))
            return;
        if (isNull) {
            value = nullptr;
            return;
        }
        GameObject* root = Reflect::ResolvePrefab(path, context);
        if (!root)
            return;
        // Null when the root has no component of type T; the lookup itself succeeded, so the error
        // has to be reported here.
        T* picked = Reflect::Pick<T>(*root);
        if (!picked) {
            Reflect::ReportMissingComponent(path, typeid(T), context);
            return;
        }
        value = picked;
    }
};

// An object of the same file, or its component of type T, by path.
template <class T>
struct ValueTraits<Handle<T>> {
    // Unlike the pointer traits above, this one refers to objects that may be cloned along with
    // the owner, hence the Remap below.
    static constexpr bool kHasReferences = true;
    static std::string Describe(const Registry& registry) {
        return "object reference to " + Reflect::DescribeRegistered(registry, typeid(T));
    }
    static void Read(const nlohmann::json& json, Handle<T>& value, ReadContext& context) {
        std::string path;
        bool isNull = false;
        if (!Reflect::ReadReferenceText(json, context, path, isNull))
            return;
        if (isNull) {
            value.Reset();
            return;
        }
        GameObject* object = Reflect::ResolveObject(path, context);
        if (!object)
            return;
        T* picked = Reflect::Pick<T>(*object);
        if (!picked) {
            Reflect::ReportMissingComponent(path, typeid(T), context);
            return;
        }
        value = Handle<T>(picked);
    }
    // Points the handle at the copy of its target when the map holds one. If a door is cloned
    // together with its hinge, the new door's handle moves to the new hinge; a handle to a lamp
    // outside the clone finds no copy and keeps the lamp.
    static void Remap(Handle<T>& value, const CloneMap& map, const Registry&) {
        T* target = value.Get();
        if (!target)
            return;
        const Object* original;
        if constexpr (std::is_base_of_v<Object, T>) {
            original = target;
        } else {
            // T need not derive from Object, for instance when it is an interface that a component
            // implements. The map is searched by Object, so a cross-cast finds the Object behind
            // the pointer, and the cast below goes back from the copy to T.
            original = dynamic_cast<const Object*>(target);
        }
        if (Object* copy = map.Find(original))
            value = Handle<T>(dynamic_cast<T*>(copy));
    }
};

}  // namespace Engine
