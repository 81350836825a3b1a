#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Kelvane::Utils {

class InterfaceUtils {
public:
    // Every component of type T (an interface may be given) in the root objects of the active scene and their
    // children, inactive ones included, root by root.
    template <class T>
    static std::vector<T*> GetAllInterfaces() {
        std::vector<T*> found;
        for (const Engine::GameObject* root : Engine::Scenes::active().rootObjects())
            root->GetComponentsInChildren(found, true);
        return found;
    }
};

}  // namespace Kelvane::Utils
