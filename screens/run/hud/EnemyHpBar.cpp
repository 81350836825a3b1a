/*
 * Looks up the damage taker among the parents once, then copies its health share into the bar each
 * tick.
 */
#include "screens/run/hud/EnemyHpBar.h"

#include "combat/characters/IDamageTaker.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"

namespace Torvask::UI {

void EnemyHpBar::Initialize() {
    BaseMono::Initialize();
    damageTaker = GetComponentInParent<IDamageTaker>();
}

void EnemyHpBar::Tick() {
    BaseMono::Tick();
    IDamageTaker* taker = damageTaker.Get();
    Engine::Image* bar = progress.Get();
    // Without a taker the bar keeps its last fill.
    if (!taker || !bar)
        return;
    const float maximum = taker->MaxHp();
    // 30 of 120 health gives 0.25, and a maximum of 0 gives an empty bar instead of a division by
    // 0.
    bar->SetFillAmount(maximum > 0.0f ? taker->Hp() / maximum : 0.0f);
}

void EnemyHpBar::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyHpBar, Kelvane::Core::BaseMono>("Torvask::UI::EnemyHpBar")
        .Field("progress", &EnemyHpBar::progress);
}

}  // namespace Torvask::UI
