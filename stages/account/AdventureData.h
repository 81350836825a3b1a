#pragma once

#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class ShortDoubleEvent;
}
namespace Kelvane::Variables {
class IntegerVariable;
class ShortDoubleVariable;
}  // namespace Kelvane::Variables

namespace Torvask {

class RewardConfig;
struct RewardData;

// The account level: experience towards the next level on a geometric curve, and one level-up reward to claim per
// level gained. The three variables are authored as savable ones.
class AdventureData : public Kelvane::Core::BaseSO {
public:
    Kelvane::Variables::ShortDoubleVariable* adventureExp = nullptr;
    Kelvane::Variables::IntegerVariable* adventureLevel = nullptr;
    // The level whose reward is claimed next; a reward waits while it is below the level.
    Kelvane::Variables::IntegerVariable* claimRewardLevel = nullptr;
    Kelvane::DataType::ShortDouble expBase;
    Kelvane::DataType::ShortDouble expFactor;
    // Indexed by level; levels beyond the list take the last entry.
    std::vector<RewardConfig*> levelUpRewards;
    // Raised with the new level on every level-up.
    Kelvane::Events::ShortDoubleEvent* reachLevelXEvent = nullptr;

    // Raised after a claim.
    Engine::Action<> OnChangedEvent;

    int Level() const;
    // expBase * expFactor^(level - 1).
    Kelvane::DataType::ShortDouble GetExpCap(int level) const;
    // Adds the experience and gains at most one level; the surplus waits for the next call.
    void AddExp(Kelvane::DataType::ShortDouble value);
    void Add100Exp() { AddExp(100); }
    bool HasUnclaimedReward() const;
    // Grants the sure rewards of the next level to claim and saves; none when nothing waits or no reward is
    // authored.
    std::optional<std::vector<RewardData>> GetReward();

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
