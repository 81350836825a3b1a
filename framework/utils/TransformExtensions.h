#pragma once

namespace Engine {
class Transform;
}

namespace Kelvane::Utils {

class TransformExtensions {
public:
    // Local position zero, local rotation identity, local scale one.
    static void ResetLocal(Engine::Transform& transform);
};

}  // namespace Kelvane::Utils
