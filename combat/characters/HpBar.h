#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
class Transform;
}  // namespace Engine

namespace Torvask {

// A character's health bar in the world: the health fill slides toward the current share of health, and a white
// bar behind it waits a moment after a loss, then follows. The fills are the bars' horizontal scales.
class HpBar : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::Transform> hpBar;
    Engine::Handle<Engine::Transform> whiteHpBar;
    float hpBarSpeed = 10.0f;
    float whiteBarDelay = 0.5f;
    float whiteBarSpeed = 3.0f;

    float targetFill = 1.0f;
    float currentFill = 1.0f;
    float whiteFill = 1.0f;
    float whiteDelayTimer = 0.0f;

    // Full again.
    void Initialize() override;
    // The share of health to show, within [0, 1]; 0 without a maximum.
    void UpdateTarget(float hp, float maxHp);
    void Tick() override;
    void UpdateFill(float dt);

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
