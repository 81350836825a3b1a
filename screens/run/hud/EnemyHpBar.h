#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Registry;
}  // namespace Engine

namespace Torvask {
class IDamageTaker;
}

namespace Torvask::UI {

// A health bar carried by a character: every frame its fill is the health of the damage taker above it.
class EnemyHpBar : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Image> progress;
    Engine::Handle<IDamageTaker> damageTaker;

    void Initialize() override;
    void Tick() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask::UI
