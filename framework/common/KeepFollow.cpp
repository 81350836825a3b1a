/*
 * Adds the offset unrotated, so turning the target does not swing the follower.
 */
#include "framework/common/KeepFollow.h"

namespace Kelvane::Common {

void KeepFollow::Tick() {
    BaseMono::Tick();
    if (Engine::Transform* followed = target.Get())
        transform().SetPosition(followed->position() + offset);
}

}  // namespace Kelvane::Common
