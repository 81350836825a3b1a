#include "combat/characters/HpBar.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

namespace {

// Eases value toward target by the fraction of the way; close enough, it lands on it (easing alone never would, and
// a white bar hanging just above its target would never wait again after the next loss).
float EaseToward(float value, float target, float fraction) {
    value += (target - value) * Engine::Mathf::Clamp01(fraction);
    return std::fabs(target - value) <= 1e-4f ? target : value;
}

void SetFill(const Engine::Handle<Engine::Transform>& bar, float fill) {
    if (Engine::Transform* shown = bar.Get())
        shown->SetLocalScale({fill, 1.0f, 1.0f});
}

}  // namespace

void HpBar::Initialize() {
    BaseMono::Initialize();
    targetFill = currentFill = whiteFill = 1.0f;
}

void HpBar::UpdateTarget(float hp, float maxHp) {
    targetFill = maxHp > 0 ? Engine::Mathf::Clamp01(hp / maxHp) : 0.0f;
}

void HpBar::Tick() {
    BaseMono::Tick();
    UpdateFill(Engine::Time::deltaTime());
}

void HpBar::UpdateFill(float dt) {
    currentFill = EaseToward(currentFill, targetFill, hpBarSpeed * dt);
    SetFill(hpBar, currentFill);
    if (whiteFill > targetFill) {
        // Reset only once the white bar has caught up: further losses on the way move it without a new wait.
        whiteDelayTimer += dt;
        if (whiteDelayTimer < whiteBarDelay)
            return;
        whiteFill = EaseToward(whiteFill, targetFill, whiteBarSpeed * dt);
        SetFill(whiteHpBar, whiteFill);
        return;
    }
    whiteFill = currentFill;
    whiteDelayTimer = 0.0f;
    SetFill(whiteHpBar, currentFill);
}

void HpBar::Reflect(Engine::Registry& registry) {
    registry.Class<HpBar, Kelvane::Core::BaseMono>("Torvask::HpBar")
        .Field("hpBar", &HpBar::hpBar)
        .Field("whiteHpBar", &HpBar::whiteHpBar)
        .Field("hpBarSpeed", &HpBar::hpBarSpeed)
        .Field("whiteBarDelay", &HpBar::whiteBarDelay)
        .Field("whiteBarSpeed", &HpBar::whiteBarSpeed);
}

}  // namespace Torvask
