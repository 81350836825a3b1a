/*
 * Turns time away from the game into pending gold. The launch and resume checks both add GetBonus
 * to the pending amount and move the activity mark; TryTriggerBonus then announces it, and the
 * amount stays pending until ResetBonus or a reload of the asset clears it.
 */
#include "services/rewards/OfflineReward.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"

namespace Torvask {

using Kelvane::DataType::ShortDouble;
using Kelvane::DebugUtils::Quodrik;
using Kelvane::Utils::TimeUtils;

ShortDouble OfflineReward::GetBonus() const {
    const double last = lastTimeActive ? lastTimeActive->Value() : 0;
    if (last <= 0) {
        Quodrik::Log("This is first time play, no offline reward");
        return 0;
    }
    double offline = TimeUtils::CurrentSeconds() - last;
    // With a minimum of 0 or more, this also catches a negative time, as after the clock is set
    // back.
    if (offline < minOfflineTime) {
        Quodrik::LogFormat("OfflineTime: {0} < {1}, no offline reward", offline, minOfflineTime);
        return 0;
    }
    offline = std::min(offline, static_cast<double>(maxOfflineTime));
    const int level = adventureLevel ? adventureLevel->Value() : 1;
    // With a cap of 7200, an absence of 10000 seconds at factor 0.5 and level 3 gives 7200 * 0.5 *
    // 3 = 10800.
    const double reward = offline * goldFactor * level;
    Quodrik::LogFormat("OfflineTime: {0}, offline reward: {1:0.#}", offline, reward);
    return ShortDouble(reward).Round();
}

void OfflineReward::AddBonusSinceLastActive() {
    // Must come before the mark is moved, since GetBonus measures from it. The mark moves even
    // when nothing is paid, so short absences do not add up.
    bonus_ += GetBonus();
    if (lastTimeActive)
        lastTimeActive->SetValue(TimeUtils::CurrentSeconds());
}

void OfflineReward::TryTriggerBonus() {
    if (bonus_ > 0 && showOfflinePopupEvent)
        showOfflinePopupEvent->Raise();
}

void OfflineReward::Reflect(Engine::Registry& registry) {
    registry.Class<OfflineReward, Kelvane::Core::BaseSO>("Torvask::OfflineReward")
        .Field("adventureLevel", &OfflineReward::adventureLevel)
        .Field("lastTimeActive", &OfflineReward::lastTimeActive)
        .Field("minOfflineTime", &OfflineReward::minOfflineTime)
        .Field("maxOfflineTime", &OfflineReward::maxOfflineTime)
        .Field("goldFactor", &OfflineReward::goldFactor)
        .Field("showOfflinePopupEvent", &OfflineReward::showOfflinePopupEvent)
        .Method("CheckLaunchingBonus", &OfflineReward::CheckLaunchingBonus)
        .Method("CheckResumeBonus", &OfflineReward::CheckResumeBonus)
        .Method("TryTriggerBonus", &OfflineReward::TryTriggerBonus)
        .Method("ResetBonus", &OfflineReward::ResetBonus);
}

}  // namespace Torvask
