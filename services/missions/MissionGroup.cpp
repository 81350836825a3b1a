/*
 * Runs the reset cycle of a set of missions and their medal chests, and passes their change events
 * on as its own. Initialize and Tick both lead to CheckReset, which compares the stored day number
 * with today and calls ResetValue when a new period has begun. Event registrations made in
 * ListenEvents are undone one for one in StopListenEvents.
 */
#include "services/missions/MissionGroup.h"

#include "engine/reflect/Registry.h"
#include "framework/storage/GameData.h"
#include "framework/utils/TimeUtils.h"
#include "framework/variables/Variables.h"
#include "services/missions/Mission.h"
#include "services/missions/MissionChestData.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;
using Kelvane::Utils::TimeUtils;

bool MissionGroup::ShouldShowNoti() const {
    for (const Mission* mission : missions) {
        if (mission && mission->Claimable())
            return true;
    }
    // Without a currency there are no medals to compare, so only the missions above can ask for a
    // notification.
    if (!currency)
        return false;
    for (const MissionChestData* chest : missionChestData) {
        if (chest && !chest->Claimed() && currency->Value() >= chest->requireMedal)
            return true;
    }
    return false;
}

int64_t MissionGroup::LastTimeReset() const {
    return GameData::Get<int64_t>(id + "_last_time_reset", 0);
}

void MissionGroup::SetLastTimeReset(int64_t day) {
    GameData::Set<int64_t>(id + "_last_time_reset", day);
}

void MissionGroup::ListenEvents() {
    for (Mission* mission : missions) {
        if (!mission)
            continue;
        mission->ListenEvents();
        mission->OnChangedEvent.Add(this, &MissionGroup::OnEventChanged);
    }
    for (MissionChestData* chest : missionChestData) {
        if (chest)
            chest->OnChangedEvent.Add(this, &MissionGroup::OnEventChanged);
    }
}

void MissionGroup::StopListenEvents() {
    for (Mission* mission : missions) {
        if (!mission)
            continue;
        mission->StopListenEvents();
        mission->OnChangedEvent.Remove(this, &MissionGroup::OnEventChanged);
    }
    for (MissionChestData* chest : missionChestData) {
        if (chest)
            chest->OnChangedEvent.Remove(this, &MissionGroup::OnEventChanged);
    }
}

void MissionGroup::Initialize() {
    BaseSO::Initialize();
    CheckReset();
}

void MissionGroup::Tick() {
    UpdateRemainTime();
    CheckReset();
}

void MissionGroup::CheckReset() {
    if (resetType == ResetType::None)
        return;
    const int64_t today = TimeUtils::CurrentDays();
    const int64_t last = LastTimeReset();
    // A group never checked before reads 0 and therefore resets on its first check. A stored day
    // later than today, as after the clock is set back, also returns here.
    if (last >= today)
        return;
    // Stored before the weekly test, so the rest runs at most once per day; `last` still holds the
    // older day for the comparison with Monday.
    SetLastTimeReset(today);
    if (resetType == ResetType::Daily) {
        ResetValue();
        return;
    }
    // Monday counts as 1. On a Thursday (4) numbered 1003 this gives 1000: a last check on day 999
    // resets the group, one on day 1000 does not.
    const int64_t monday = today - (TimeUtils::CurrentDayOfWeek() - 1);
    if (monday > last)
        ResetValue();
}

void MissionGroup::UpdateRemainTime() {
    const auto today = static_cast<double>(TimeUtils::CurrentDays());
    const double now = TimeUtils::CurrentSeconds();
    switch (resetType) {
        case ResetType::None:
            return;
        case ResetType::Daily:
            // Start of tomorrow minus now: at 08:00 this leaves 57600 seconds.
            remainTime_ = (today + 1) * 86400 - now;
            return;
        case ResetType::Weekly:
            // The coming Monday is four days on from a Thursday (8 - 4) and a full seven from a
            // Monday (8 - 1).
            remainTime_ = (today + 8 - TimeUtils::CurrentDayOfWeek()) * 86400 - now;
            return;
    }
}

void MissionGroup::ResetValue() {
    // Cleared first, because reopening a chest below raises its change event, and a listener
    // asking ShouldShowNoti must not weigh the reopened chest against the old medals.
    if (currency)
        currency->SetValue(0);
    for (Mission* mission : missions) {
        if (!mission)
            continue;
        mission->ResetValue();
        mission->ListenEvents();
    }
    for (MissionChestData* chest : missionChestData) {
        if (chest)
            chest->ResetValue();
    }
    GameData::Save();
}

void MissionGroup::Reflect(Engine::Registry& registry) {
    registry.Enum<ResetType>("Torvask::MissionGroup::ResetType",
                             {{"None", ResetType::None}, {"Daily", ResetType::Daily}, {"Weekly", ResetType::Weekly}});
    registry.Class<MissionGroup, Kelvane::Core::BaseSO>("Torvask::MissionGroup")
        .Field("currency", &MissionGroup::currency)
        .Field("resetType", &MissionGroup::resetType)
        .Field("missions", &MissionGroup::missions)
        .Field("missionChestData", &MissionGroup::missionChestData)
        .Check("medals", [](const MissionGroup& group, std::string& reason) {
            if (group.currency || group.missionChestData.empty())
                return true;
            reason = "a group with medal chests needs its medal currency";
            return false;
        });
}

}  // namespace Torvask
