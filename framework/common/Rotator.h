#pragma once

#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

// The axes a rotation is given in.
enum class Space { Self, World };

// Every tick: turns about `axis` by `speed` degrees per second of game time, in its own or in world axes.
class Rotator : public Core::BaseMono {
public:
    Engine::Vector3 axis = Engine::Vector3::up();
    float speed = 0.0f;
    Space space = Space::Self;

    void Tick() override;
};

}  // namespace Kelvane::Common
