/*
 * Fills the hero's health bar from two sources, the hit-point variable and the maximum's combat
 * value, each time SetHp is called.
 */
#include "screens/run/hud/PlayerStatBar.h"

#include "combat/stats/Stat.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

void PlayerStatBar::SetHp(float /*value*/) {
    Engine::Image* bar = hpBar.Get();
    if (!bar || !hp || !maxHp)
        return;
    // The maximum is read afresh on every call, so 75 hit points show as 0.5 at a maximum of 150
    // and as 0.75 at 100.
    const float maximum = maxHp->CombatValue;
    bar->SetFillAmount(maximum > 0.0f ? hp->Value() / maximum : 0.0f);
}

void PlayerStatBar::Reflect(Engine::Registry& registry) {
    registry.Class<PlayerStatBar, Kelvane::Core::BaseMono>("Torvask::UI::PlayerStatBar")
        .Field("maxHp", &PlayerStatBar::maxHp)
        .Field("hp", &PlayerStatBar::hp)
        .Field("hpBar", &PlayerStatBar::hpBar)
        .Method("SetHp", &PlayerStatBar::SetHp);
}

}  // namespace Torvask::UI
