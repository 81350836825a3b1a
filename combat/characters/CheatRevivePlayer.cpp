/*
 * Passes a preset modifier to a stat's AddCombat on each tap and does nothing unless both pointers
 * are set. OnTap is registered by name along with the two fields it needs.
 */
#include "combat/characters/CheatRevivePlayer.h"

#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void CheatRevivePlayer::OnTap() {
    if (revive && reviveAddOne)
        revive->AddCombat(reviveAddOne);
}

void CheatRevivePlayer::Reflect(Engine::Registry& registry) {
    registry.Class<CheatRevivePlayer, Kelvane::Core::BaseMono>("Torvask::CheatRevivePlayer")
        .Field("revive", &CheatRevivePlayer::revive)
        .Field("reviveAddOne", &CheatRevivePlayer::reviveAddOne)
        .Method("OnTap", &CheatRevivePlayer::OnTap);
}

}  // namespace Torvask
