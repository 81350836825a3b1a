/*
 * Keeps an artifact's unlock flag, level and cards in GameData and turns the current level into
 * active stat modifiers. Upgrade and Unlock write their value, save, and only then raise events,
 * so listeners read the new state. Neither applies modifiers itself: Activate does that, and has
 * to run after a change for the stats to follow.
 */
#include "combat/progression/Artifact.h"

#include <algorithm>

#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/events/Channels.h"
#include "framework/storage/GameData.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;
using Kelvane::DataType::ShortDouble;

void ArtifactEffect::Activate() const {
    for (StatModifier* modifier : modifiers) {
        if (modifier)
            modifier->ActivateArtifact();
    }
}

void ArtifactEffect::Deactivate() const {
    for (StatModifier* modifier : modifiers) {
        if (modifier)
            modifier->DeactivateArtifact();
    }
}

std::string ArtifactEffect::GetDescription() const {
    std::string text;
    for (size_t i = 0; i < modifiers.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += modifiers[i] ? modifiers[i]->GetDescription() : std::string();
    }
    return text;
}

bool Artifact::Unlocked() const {
    return GameData::Get<bool>(Key("_unlocked"), false);
}

void Artifact::SetUnlocked(bool unlocked) {
    GameData::Set<bool>(Key("_unlocked"), unlocked);
}

// The inner max keeps the clamp bounds in order when effects is empty; the level then reads 1 and
// IsMaxed is true.
int Artifact::Level() const {
    // An edited save may hold any number; the level always names an effect.
    return std::clamp(GameData::Get<int>(Key("_level"), 1), 1, std::max(1, MaxLevel()));
}

void Artifact::SetLevel(int level) {
    GameData::Set<int>(Key("_level"), level);
}

int Artifact::Card() const {
    return GameData::Get<int>(Key("_card"), 0);
}

void Artifact::SetCard(int card) {
    GameData::Set<int>(Key("_card"), card);
}

// Effect i belongs to level i + 1, so indexing with Level() itself gives the next level's effect:
// at level 1 this reads effects[1]. At the top level the clamp falls back to the last effect.
int Artifact::CardCost() const {
    if (effects.empty())
        return 0;
    return effects[static_cast<size_t>(std::clamp(Level(), 0, MaxLevel() - 1))].cardCost;
}

// With costBase 100 and costFactor 1.5, level 1 costs 100 and level 2 costs 150.
ShortDouble Artifact::Cost() const {
    return (costBase * costFactor.Pow(Level() - 1)).Round();
}

bool Artifact::CanUpgrade(ShortDouble currency) const {
    return Unlocked() && !IsMaxed() && Card() >= CardCost() && currency >= Cost();
}

void Artifact::Upgrade() {
    if (!Unlocked() || IsMaxed())
        return;
    const int level = Level() + 1;
    SetLevel(level);
    GameData::Save();
    OnChangedEvent.Invoke();
    // This event carries one upgrade as an increment, while the next one carries the level
    // reached, so a first upgrade raises 1 and then 2.
    if (upgradeEvent)
        upgradeEvent->Raise(ShortDouble(1));
    if (reachLevelXEvent)
        reachLevelXEvent->Raise(ShortDouble(level));
}

void Artifact::Unlock() {
    if (Unlocked())
        return;
    SetUnlocked(true);
    GameData::Save();
    OnUnlockEvent.Invoke();
    OnChangedEvent.Invoke();
    if (unlockEvent)
        unlockEvent->Raise(ShortDouble(1));
}

// Cards stop at the next upgrade's cost, so with a cost of 2 a third card is refused until the
// level rises or cards are taken.
void Artifact::GetACard() {
    if (IsMaxed() || Card() >= CardCost())
        return;
    SetCard(Card() + 1);
    OnChangedEvent.Invoke();
}

int Artifact::GetNeedCard() const {
    if (IsMaxed() || Card() >= CardCost())
        return 0;
    int need = CardCost() - Card();
    // CardCost has already counted effects[Level()], so the sum goes on one further. With card
    // costs 0, 2, 5, 10 at level 1 and one card held, the result is 1 + 5 + 10 = 16.
    for (size_t i = static_cast<size_t>(Level()) + 1; i < effects.size(); ++i)
        need += effects[i].cardCost;
    return need;
}

std::string Artifact::GetEffectDescription(int level) const {
    if (effects.empty())
        return {};
    return effects[static_cast<size_t>(std::clamp(level - 1, 0, MaxLevel() - 1))].GetDescription();
}

// Clearing all effects first removes whichever level was active before, so the caller need not
// know the old level.
void Artifact::Activate() const {
    for (const ArtifactEffect& effect : effects)
        effect.Deactivate();
    if (Unlocked() && !effects.empty())
        effects[static_cast<size_t>(Level() - 1)].Activate();
}

void Artifact::Reflect(Engine::Registry& registry) {
    registry.Record<ArtifactEffect>("Torvask::ArtifactEffect")
        .Field("cardCost", &ArtifactEffect::cardCost)
        .Field("modifiers", &ArtifactEffect::modifiers);
    registry.Class<Artifact, Kelvane::Core::BaseSO>("Torvask::Artifact")
        .Field("title", &Artifact::title)
        .Field("description", &Artifact::description)
        .Field("icon", &Artifact::icon)
        .Field("costBase", &Artifact::costBase)
        .Field("costFactor", &Artifact::costFactor)
        .Field("effects", &Artifact::effects)
        .Field("upgradeEvent", &Artifact::upgradeEvent)
        .Field("unlockEvent", &Artifact::unlockEvent)
        .Field("reachLevelXEvent", &Artifact::reachLevelXEvent)
        .Check("effects", [](const Artifact& artifact, std::string& reason) {
            if (!artifact.effects.empty())
                return true;
            reason = "an artifact needs at least one effect";
            return false;
        });
}

}  // namespace Torvask
