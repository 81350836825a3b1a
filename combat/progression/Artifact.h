#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
class Sprite;
}  // namespace Engine
namespace Kelvane::Events {
class ShortDoubleEvent;
}

namespace Torvask {

class StatModifier;

// What an artifact gives at one level, and the cards the upgrade to that level costs.
struct ArtifactEffect {
    int cardCost = 0;
    std::vector<StatModifier*> modifiers;

    // Every modifier joins (or leaves) the artifact layer of its stat, in order.
    void Activate() const;
    void Deactivate() const;
    // The modifiers' descriptions joined with ", ".
    std::string GetDescription() const;
};

// A permanent item feeding the artifact layer of the stats: unlocked once, then upgraded with cards and gold, one
// level per effect. Only the current level's effect is active. Saved under its id: "<id>_unlocked", "<id>_level"
// and "<id>_card".
class Artifact : public Kelvane::Core::BaseSO {
public:
    std::string title;
    std::string description;
    Engine::Sprite* icon = nullptr;
    // The gold of an upgrade: costBase * costFactor^(Level - 1), rounded.
    Kelvane::DataType::ShortDouble costBase;
    Kelvane::DataType::ShortDouble costFactor;
    // Effect i belongs to level i + 1; at least one.
    std::vector<ArtifactEffect> effects;
    // Counted by missions.
    Kelvane::Events::ShortDoubleEvent* upgradeEvent = nullptr;
    Kelvane::Events::ShortDoubleEvent* unlockEvent = nullptr;
    Kelvane::Events::ShortDoubleEvent* reachLevelXEvent = nullptr;

    // Raised when the level, the cards or the unlock change; OnUnlockEvent first when it unlocks.
    Engine::Action<> OnChangedEvent;
    Engine::Action<> OnUnlockEvent;

    // The saved values; the setters do not save.
    bool Unlocked() const;
    void SetUnlocked(bool unlocked);
    // Between 1 and MaxLevel, whatever the save holds.
    int Level() const;
    void SetLevel(int level);
    int Card() const;
    void SetCard(int card);

    int MaxLevel() const { return static_cast<int>(effects.size()); }
    bool IsMaxed() const { return Level() >= MaxLevel(); }
    // The cards of the next upgrade: the card cost of the effect it brings (effect Level, clamped to the list).
    int CardCost() const;
    bool EnoughCard() const { return Card() >= CardCost(); }
    Kelvane::DataType::ShortDouble Cost() const;
    bool CanUpgrade(Kelvane::DataType::ShortDouble currency) const;
    // One level up, saved; nothing for a locked or maxed artifact. The caller takes the cards and the gold.
    void Upgrade();
    // Unlocked, saved; nothing when already unlocked.
    void Unlock();
    // One card more, not saved; nothing when maxed or when the next upgrade's cards are all there.
    void GetACard();
    // The cards still missing to reach the top level; 0 once the next upgrade's cards are all there.
    int GetNeedCard() const;
    // The effect of a level (clamped to the list); "" without effects.
    std::string GetEffectDescription(int level) const;
    std::string GetCurrentEffectDescription() const { return GetEffectDescription(Level()); }

    // Every effect leaves the artifact layer; then, when unlocked, the current level's effect joins it. Running it
    // again leaves the layer as it was.
    void Activate() const;

    static void Reflect(Engine::Registry& registry);

private:
    std::string Key(const char* suffix) const { return id + suffix; }
};

}  // namespace Torvask
