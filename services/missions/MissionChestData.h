#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class RewardConfig;
struct RewardData;

// A medal chest of a mission group: opened once per period when the group's medals reach `requireMedal`. The
// claimed flag is saved under its id + "_claimed".
class MissionChestData : public Kelvane::Core::BaseSO {
public:
    int requireMedal = 0;
    RewardConfig* rewardConfig = nullptr;

    // Raised when the claimed flag is written.
    Engine::Action<> OnChangedEvent;

    bool Claimed() const;
    void SetClaimed(bool claimed);
    // Marks it claimed, grants the sure rewards of its config, saves and returns them. The caller checks the medals.
    std::vector<RewardData> Claim();
    void ResetValue() { SetClaimed(false); }

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
