#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::DebugUtils {

// The debug interface object: lives across scene changes from its initialisation on, and removes the objects that
// only development tools use.
class DebugCanvas : public Core::BaseMono {
public:
    std::vector<Engine::Handle<Engine::GameObject>> editorOnly;

    void Initialize() override {
        BaseMono::Initialize();
        Engine::DontDestroyOnLoad(&gameObject());
        for (auto& object : editorOnly) {
            if (object)
                Engine::Destroy(object.Get());
        }
    }
};

}  // namespace Kelvane::DebugUtils
