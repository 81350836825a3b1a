#include "screens/home/TabBadges.h"

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/progression/EvolveManager.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

namespace Torvask::UI {

void TabBadge::Refresh() {
    if (Engine::GameObject* badge = noti.Get())
        badge->SetActive(Holds());
}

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

bool WeaponTabButtonNoti::Holds() const {
    return skillManager && (skillManager->ShouldShowUpgradeWeaponNoti() || skillManager->ShouldShowNewSkillNoti());
}

void WeaponTabButtonNoti::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponTabButtonNoti, Kelvane::Core::BaseMono>("Torvask::UI::WeaponTabButtonNoti")
        .Field("noti", &WeaponTabButtonNoti::noti)
        .Field("skillManager", &WeaponTabButtonNoti::skillManager);
}

}  // namespace Torvask::UI
