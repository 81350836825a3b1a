#pragma once

#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Events {
class Event;
}
namespace Kelvane::Variables {
class DoubleVariable;
class IntegerVariable;
}  // namespace Kelvane::Variables

namespace Torvask {

// Gold for the time the game was away: at launch and on resume the seconds since the player was last active, capped,
// times the account level and a factor, are added to a pending bonus that the offline popup pays. The bonus is not
// saved.
class OfflineReward : public Kelvane::Core::BaseSO {
public:
    Kelvane::Variables::IntegerVariable* adventureLevel = nullptr;
    // Local seconds since 1970 when the player was last active (a savable variable).
    Kelvane::Variables::DoubleVariable* lastTimeActive = nullptr;
    // Shorter absences pay nothing; longer ones count as `maxOfflineTime`.
    float minOfflineTime = 0;
    float maxOfflineTime = 0;
    // Gold per second per account level.
    float goldFactor = 0;
    Kelvane::Events::Event* showOfflinePopupEvent = nullptr;

    Kelvane::DataType::ShortDouble Bonus() const { return bonus_; }
    // The gold earned since `lastTimeActive`, rounded halves to even; logs one line.
    Kelvane::DataType::ShortDouble GetBonus() const;
    // Adds the gold since the player was last active to the bonus and marks the player active now.
    void CheckLaunchingBonus() { AddBonusSinceLastActive(); }
    void CheckResumeBonus() { AddBonusSinceLastActive(); }
    // Opens the offline popup when a bonus is pending.
    void TryTriggerBonus();
    void ResetBonus() { bonus_ = 0; }

    void OnAfterLoad() override { bonus_ = 0; }

    static void Reflect(Engine::Registry& registry);

private:
    void AddBonusSinceLastActive();

    Kelvane::DataType::ShortDouble bonus_;
};

}  // namespace Torvask
