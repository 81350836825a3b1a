/*
 * Drives the badges on the home tabs. Every badge shares one path: a watched object or variable
 * changes, TabBadge::Refresh runs, asks the subclass's Holds, and shows or hides the `noti` object
 * by the answer. Subclasses differ in their rule and in what triggers the refresh: change events
 * they subscribe to, handlers registered by name for gold, diamonds or the evolve level, or the
 * tick. Subscriptions made in ListenEvents are undone one for one in StopListenEvents, so the
 * watched lists must hold the same objects at both calls.
 */
#include "screens/home/TabBadges.h"

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/EvolveManager.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "services/missions/MissionGroup.h"
#include "services/rewards/DailyReward.h"
#include "services/shop/ChestShopData.h"
#include "services/shop/GoldPackData.h"

namespace Torvask::UI {

// Refresh is not virtual but Holds is, so a subscription to TabBadge::Refresh still applies the
// subclass's rule. Without a badge object the rule is not evaluated at all.
void TabBadge::Refresh() {
    if (Engine::GameObject* badge = noti.Get())
        badge->SetActive(Holds());
}

void FightTabButtonNoti::ListenEvents() {
    TabBadge::ListenEvents();
    for (MissionGroup* group : missionGroups) {
        // The cast to TabBadge* makes the object's type match the class that declares Refresh.
        // StopListenEvents passes the same pair of pointer and method, so that Remove names the
        // subscription made here.
        if (group)
            group->OnChangedEvent.Add(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
    if (dailyReward)
        dailyReward->OnChangedEvent.Add(static_cast<TabBadge*>(this), &TabBadge::Refresh);
}

void FightTabButtonNoti::StopListenEvents() {
    TabBadge::StopListenEvents();
    for (MissionGroup* group : missionGroups) {
        if (group)
            group->OnChangedEvent.Remove(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
    if (dailyReward)
        dailyReward->OnChangedEvent.Remove(static_cast<TabBadge*>(this), &TabBadge::Refresh);
}

// Stops at the first group that has something to show, so the daily reward is asked only when no
// group does. With no groups and no daily reward the answer is false and the badge stays hidden.
bool FightTabButtonNoti::Holds() const {
    for (const MissionGroup* group : missionGroups) {
        if (group && group->ShouldShowNoti())
            return true;
    }
    return dailyReward && dailyReward->Claimable();
}

void FightTabButtonNoti::Reflect(Engine::Registry& registry) {
    // The class is registered with BaseMono as its base and not TabBadge, so the inherited `noti`
    // has to be listed here, as in the other badges' Reflect methods.
    registry.Class<FightTabButtonNoti, Kelvane::Core::BaseMono>("Torvask::UI::FightTabButtonNoti")
        .Field("noti", &FightTabButtonNoti::noti)
        .Field("missionGroups", &FightTabButtonNoti::missionGroups)
        .Field("dailyReward", &FightTabButtonNoti::dailyReward);
}

void ShopTabButtonNoti::ListenEvents() {
    TabBadge::ListenEvents();
    for (ChestShopData* chest : chests) {
        if (!chest)
            continue;
        // Chests need two steps where gold packs need one: the chest first starts its own
        // listening, then the badge subscribes to it. StopListenEvents must pair both, or the
        // chest would go on listening after this badge has stopped.
        chest->ListenEvents();
        chest->OnChangedEvent.Add(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
    for (GoldPackData* pack : goldPackDatas) {
        if (pack)
            pack->OnChangedEvent.Add(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
}

void ShopTabButtonNoti::StopListenEvents() {
    TabBadge::StopListenEvents();
    for (ChestShopData* chest : chests) {
        if (!chest)
            continue;
        chest->StopListenEvents();
        chest->OnChangedEvent.Remove(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
    for (GoldPackData* pack : goldPackDatas) {
        if (pack)
            pack->OnChangedEvent.Remove(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
}

// One chest or pack is enough: with three chests of which only the second qualifies, the third
// chest and the gold packs are not asked. Null entries are skipped, and empty lists give false.
bool ShopTabButtonNoti::Holds() const {
    for (const ChestShopData* chest : chests) {
        if (chest && chest->ShouldShowNoti())
            return true;
    }
    for (const GoldPackData* pack : goldPackDatas) {
        if (pack && pack->ShouldShowNoti())
            return true;
    }
    return false;
}

void ShopTabButtonNoti::Reflect(Engine::Registry& registry) {
    registry.Class<ShopTabButtonNoti, Kelvane::Core::BaseMono>("Torvask::UI::ShopTabButtonNoti")
        .Field("noti", &ShopTabButtonNoti::noti)
        .Field("chests", &ShopTabButtonNoti::chests)
        .Field("goldPackDatas", &ShopTabButtonNoti::goldPackDatas)
        .Method("OnDiamondChanged", &ShopTabButtonNoti::OnDiamondChanged);
}

// This badge subscribes to no event of the manager itself; it is redrawn when enabled and through
// the two handlers registered in Reflect, so a new condition in this rule would need its own
// trigger.
bool EvolveTabButtonNoti::Holds() const {
    return evolveManager && evolveManager->ShouldShowNoti();
}

void EvolveTabButtonNoti::Reflect(Engine::Registry& registry) {
    registry.Class<EvolveTabButtonNoti, Kelvane::Core::BaseMono>("Torvask::UI::EvolveTabButtonNoti")
        .Field("noti", &EvolveTabButtonNoti::noti)
        .Field("evolveManager", &EvolveTabButtonNoti::evolveManager)
        .Method("OnGoldChanged", &EvolveTabButtonNoti::OnGoldChanged)
        .Method("OnEvolveLevelChanged", &EvolveTabButtonNoti::OnEvolveLevelChanged);
}

void ArtifactTabButtonNoti::ListenEvents() {
    TabBadge::ListenEvents();
    if (!artifacts)
        return;
    // Subscribes to each artifact, since the collection is asked only for the final answer in
    // Holds. An artifact added to the list after this call is not followed until ListenEvents runs
    // again.
    for (Artifact* artifact : artifacts->artifacts) {
        if (artifact)
            artifact->OnChangedEvent.Add(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
}

void ArtifactTabButtonNoti::StopListenEvents() {
    TabBadge::StopListenEvents();
    if (!artifacts)
        return;
    for (Artifact* artifact : artifacts->artifacts) {
        if (artifact)
            artifact->OnChangedEvent.Remove(static_cast<TabBadge*>(this), &TabBadge::Refresh);
    }
}

bool ArtifactTabButtonNoti::Holds() const {
    return artifacts && artifacts->ShouldShowNoti();
}

void ArtifactTabButtonNoti::Reflect(Engine::Registry& registry) {
    registry.Class<ArtifactTabButtonNoti, Kelvane::Core::BaseMono>("Torvask::UI::ArtifactTabButtonNoti")
        .Field("noti", &ArtifactTabButtonNoti::noti)
        .Field("artifacts", &ArtifactTabButtonNoti::artifacts)
        .Method("OnGoldChanged", &ArtifactTabButtonNoti::OnGoldChanged);
}

// Either reason is enough, and the new-skill check runs only when no weapon upgrade is waiting. As
// Tick calls this through Refresh, both checks should stay cheap.
bool WeaponTabButtonNoti::Holds() const {
    return skillManager && (skillManager->ShouldShowUpgradeWeaponNoti() || skillManager->ShouldShowNewSkillNoti());
}

// No change handlers are registered here because the badge polls its rule instead of waiting for a
// response.
void WeaponTabButtonNoti::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponTabButtonNoti, Kelvane::Core::BaseMono>("Torvask::UI::WeaponTabButtonNoti")
        .Field("noti", &WeaponTabButtonNoti::noti)
        .Field("skillManager", &WeaponTabButtonNoti::skillManager);
}

}  // namespace Torvask::UI
