#include "framework/utils/TransformExtensions.h"

#include "engine/core/Transform.h"

namespace Kelvane::Utils {

void TransformExtensions::ResetLocal(Engine::Transform& transform) {
    transform.SetLocalPosition(Engine::Vector3::zero());
    transform.SetLocalRotation(Engine::Quaternion::identity());
    transform.SetLocalScale(Engine::Vector3::one());
}

}  // namespace Kelvane::Utils
