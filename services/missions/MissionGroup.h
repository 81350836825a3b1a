#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

class Mission;
class MissionChestData;

// Missions reset together every local day, every week from Monday 00:00, or never (achievements), with the medal
// chests of the period. The day number of the last check is saved under the group's id + "_last_time_reset".
class MissionGroup : public Kelvane::Core::BaseSO {
public:
    enum class ResetType { None = 0, Daily = 1, Weekly = 2 };

    // The medals of the current period; may be empty only in a group without medal chests.
    Kelvane::Variables::ShortDoubleVariable* currency = nullptr;
    ResetType resetType = ResetType::None;
    std::vector<Mission*> missions;
    std::vector<MissionChestData*> missionChestData;

    // Raised when a mission or a medal chest of the group changes.
    Engine::Action<> OnChangedEvent;

    // A mission can be claimed, or an unclaimed medal chest is within the medals.
    bool ShouldShowNoti() const;
    // Seconds until the next reset; 0 until the first tick.
    double RemainTime() const { return remainTime_; }
    int64_t LastTimeReset() const;
    void SetLastTimeReset(int64_t day);

    void ListenEvents() override;
    void StopListenEvents() override;
    void Initialize() override;
    void Tick() override;
    void OnEventChanged() { OnChangedEvent.Invoke(); }
    // A daily group resets once a day has begun since the last check; a weekly one once a Monday has.
    void CheckReset();
    void UpdateRemainTime();
    // Medals to 0, every mission back to its start and listening again, every medal chest closed; saves.
    void ResetValue();

    static void Reflect(Engine::Registry& registry);

private:
    double remainTime_ = 0;
};

}  // namespace Torvask
