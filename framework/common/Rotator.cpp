/*
 * Turns the object by a frame-sized step: 90 degrees per second over 0.02 seconds gives 1.8
 * degrees.
 */
#include "framework/common/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Kelvane::Common {

void Rotator::Tick() {
    BaseMono::Tick();
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(speed * Engine::Time::deltaTime(), axis);
    Engine::Transform& t = transform();
    // The multiplication order picks the axes: on the right for its own, on the left for the
    // world's.
    if (space == Space::Self) {
        t.SetLocalRotation(t.localRotation() * turn);
    } else {
        t.SetRotation(turn * t.rotation());
    }
}

}  // namespace Kelvane::Common
