#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Engine {

// Base of authored data assets. Assets are loaded once per run from content/assets, keep their identity for the run
// and are never freed before it ends. Its name is the asset's "$name".
class Asset : public Object {
public:
    Asset() = default;
    // A copy takes the authored fields through the registry (CloneAsset); nothing else is copied.
    Asset(const Asset& other) = delete;

    // Called once after the asset's authored fields have been set (for loaded assets after every asset of the load
    // has its fields), and on every copy made by CloneAsset. Assets reset their run-time state here.
    virtual void OnAfterLoad() {}

protected:
    void OnDestroyRequested() override { MarkDestroyed(); }
};

// A run-time copy of an asset: a new asset of the same type with the authored (registered) fields of the original,
// named as the original followed by " (Clone)", after which its OnAfterLoad runs. The copy belongs to the run and is
// released with the loaded content. Null when the asset's type is not registered with a factory.
Asset* CloneAsset(const Asset& original);

template <class T>
T* CloneAsset(const T& original) {
    return dynamic_cast<T*>(CloneAsset(static_cast<const Asset&>(original)));
}

// Frees a copy made by CloneAsset at once; its handles read empty from then on. The maker calls it when nothing
// refers to the copy any more. An asset loaded from content is never freed this way (logged).
void ReleaseClone(Asset* copy);

}  // namespace Engine
