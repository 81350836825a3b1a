#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

// Every tick: stands at its target's position plus `offset`. Without a target it stays where it is.
class KeepFollow : public Core::BaseMono {
public:
    Engine::Handle<Engine::Transform> target;
    Engine::Vector3 offset;

    void Tick() override;
};

}  // namespace Kelvane::Common
