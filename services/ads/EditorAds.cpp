/*
 * Forwards the mock screens' signals to the development back-end, doing nothing when none is
 * assigned.
 */
#include "services/ads/EditorAds.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "services/ads/EditorMediation.h"

namespace Torvask {

void EditorAds::Reflect(Engine::Registry& registry) {
    registry.Class<EditorAds, Kelvane::Core::BaseMono>("Torvask::EditorAds")
        .Field("mediation", &EditorAds::mediation)
        .Method("OnCloseReward", &EditorAds::OnCloseReward)
        .Method("OnCompleteReward", &EditorAds::OnCompleteReward)
        .Method("OnCloseInterstitial", &EditorAds::OnCloseInterstitial);
}

void EditorAds::Initialize() {
    // Takes the whole game object with it, not just this component.
    Engine::Destroy(&gameObject());
}

void EditorAds::OnCloseReward() {
    // Raises the close event directly, the same one CloseRewarded raises. It grants no reward;
    // that comes only through OnCompleteReward.
    if (mediation)
        mediation->OnRewardedClosed.Invoke();
}

void EditorAds::OnCompleteReward() {
    if (mediation)
        mediation->CompleteRewarded();
}

void EditorAds::OnCloseInterstitial() {
    if (mediation)
        mediation->CloseInterstitial();
}

}  // namespace Torvask
