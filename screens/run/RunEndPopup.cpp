/*
 * Shared steps for the popups that end a run. Prepare plays a clip, rebuilds the reward cells from
 * the collection, then raises the reveal events for new skills and blueprints. PlayAnimation,
 * PauseGame and LeaveForHome are separate helpers that derived popups call when they need them;
 * Prepare neither pauses the game nor starts the animation.
 */
#include "screens/run/RunEndPopup.h"

#include <utility>

#include "engine/anim/SkeletalGraphic.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/variables/Variables.h"
#include "screens/run/PauseGamePopup.h"
#include "screens/run/RewardItem.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

void RunEndPopup::Prepare(Engine::AudioClip* clip) {
    if (playAudioEvent && clip)
        playAudioEvent->Raise(clip);
    BuildCells();
    RaiseReveal(newSkillCount, showGetNewSkillPopup);
    RaiseReveal(newWeaponBlueprintCount, showGetWeaponBlueprintPopup);
}

void RunEndPopup::BuildCells() {
    // Cells of an earlier showing are destroyed first, or a second call would list the rewards
    // twice. A handle whose cell is already gone is skipped.
    for (const auto& item : items) {
        if (item)
            Engine::Destroy(&item->gameObject());
    }
    // Cleared ahead of the early return, so the list holds no dead handles even when nothing can
    // be built.
    items.clear();
    RewardItem* prefab = itemPrefab;
    Engine::RectTransform* parent = container.Get();
    if (!collection || !prefab || !parent)
        return;
    for (const RewardData& reward : std::as_const(*collection).List()) {
        // Account experience gets no cell, so there may be fewer cells than rewards.
        if (reward.Type == RewardType::AdventureExp)
            continue;
        Engine::GameObject* cell = Engine::Instantiate(prefab->gameObject(), parent);
        auto* item = cell->GetComponent<RewardItem>();
        item->Set(reward);
        // Set after parenting, so the cell is at scale one whatever the prefab or the new parent
        // left it with.
        cell->transform().SetLocalScale(Engine::Vector3::one());
        items.emplace_back(item);
    }
    // Lays the new cells out now instead of waiting for the next layout pass.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
}

void RunEndPopup::RaiseReveal(Kelvane::Variables::IntegerVariable* count, Kelvane::Events::Event* reveal) {
    // Without a reveal event the count is left untouched, so the pick-ups are not lost.
    if (!count || count->Value() <= 0 || !reveal)
        return;
    // Zeroed before the event goes out: a listener that reads the counter sees 0, and a nested
    // call stops at the check above.
    count->SetValue(0);
    reveal->Raise();
}

void RunEndPopup::PauseGame(bool pause) const {
    if (pauseGameEvent)
        pauseGameEvent->Raise(pause);
}

void RunEndPopup::LeaveForHome() const {
    // The pause is released before the scene change is requested, so it is not carried into the
    // next scene.
    PauseGame(false);
    RequestHomeScene(loadingScreenEvent);
}

Engine::Coroutine RunEndPopup::PlayAnimation() {
    Engine::SkeletalGraphic* graphic = animator.Get();
    if (!graphic)
        co_return;
    graphic->tracks()->SetAnimation(0, startAnim, false);
    co_await Engine::WaitForSecondsRealtime(graphic->GetAnimationDuration(startAnim));
    // The graphic may have been destroyed during the wait, so the handle is resolved again instead
    // of reusing the earlier pointer.
    if (Engine::SkeletalGraphic* still = animator.Get())
        still->tracks()->SetAnimation(0, idleAnim, true);
}

void RunEndPopup::Reflect(Engine::Registry& registry) {
    registry.Class<RunEndPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::RunEndPopup")
        .Field("idleAnim", &RunEndPopup::idleAnim)
        .Field("startAnim", &RunEndPopup::startAnim)
        .Field("loadingScreenEvent", &RunEndPopup::loadingScreenEvent)
        .Field("pauseGameEvent", &RunEndPopup::pauseGameEvent)
        .Field("collection", &RunEndPopup::collection)
        .Field("itemPrefab", &RunEndPopup::itemPrefab)
        .Field("container", &RunEndPopup::container)
        .Field("showGetNewSkillPopup", &RunEndPopup::showGetNewSkillPopup)
        .Field("showGetWeaponBlueprintPopup", &RunEndPopup::showGetWeaponBlueprintPopup)
        .Field("playAudioEvent", &RunEndPopup::playAudioEvent)
        .Field("newSkillCount", &RunEndPopup::newSkillCount)
        .Field("newWeaponBlueprintCount", &RunEndPopup::newWeaponBlueprintCount);
}

}  // namespace Torvask::UI
