/*
 * Runs one spin from showing to payment as a chain of callbacks: BeforeShow resets the wheel and
 * deals rewards to the slots, OnSpin draws a winner and turns the wheel, and the end of the turn
 * leads to the winner's pump, a wait, the grant and Close. The result is fixed before the wheel
 * moves; the turn only displays it. Callbacks hold handles rather than pointers and check them
 * again when they run. StopSpin breaks the chain at whichever stage it has reached, both before a
 * showing and before a dismissal. The pause event is raised with true before showing and with
 * false after dismissal.
 */
#include "screens/run/SpinPopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/utils/BehaviourExtension.h"
#include "screens/run/SpinItem.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

void SpinPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    StopSpin();
    if (pauseGameEvent)
        pauseGameEvent->Raise(true);
    // The turn is relative and DrawSpin reckons from an unturned wheel, so the last showing's
    // rotation must go. It goes before Setup, which reads each slot's angle for its highlight.
    if (Engine::Transform* wheel = spinner.Get())
        wheel->SetLocalRotation(Engine::Quaternion::identity());
    const int slots = static_cast<int>(spinItems.size());
    const std::vector<RewardData> records =
        rewardConfig ? rewardConfig->GetSureRewardAndRandom(slots) : std::vector<RewardData>{};
    if (static_cast<int>(records.size()) < slots)
        Kelvane::DebugUtils::Quodrik::LogErrorFormat("{0}: {1} rewards for {2} slots, the others stay empty", name(),
                                                     static_cast<int>(records.size()), slots);
    bool anyReward = false;
    for (int i = 0; i < slots; ++i) {
        SpinItem* slot = spinItems[static_cast<size_t>(i)].Get();
        if (!slot)
            continue;
        // Records go to slots by index: with 6 records for 8 slots, slots 6 and 7 are set up
        // empty, which also clears a reward left from an earlier showing.
        const bool filled = i < static_cast<int>(records.size());
        slot->Setup(filled ? std::optional<RewardData>(records[static_cast<size_t>(i)]) : std::nullopt);
        anyReward = anyReward || filled;
    }
    // Exactly one of the two buttons is offered, so a wheel with nothing to win can still be left.
    if (Engine::GameObject* button = spinButton.Get())
        button->SetActive(anyReward);
    if (Engine::GameObject* button = closeButton.Get())
        button->SetActive(!anyReward);
    if (Engine::ParticleSystem* sparkles = fx.Get())
        sparkles->gameObject().SetActive(true);
}

void SpinPopup::AfterShown() {
    BasePopup::AfterShown();
    PlayAnimation("spin_idle");
}

SpinPopup::Spin SpinPopup::DrawSpin() const {
    std::vector<const SpinItem*> filled;
    for (const auto& handle : spinItems) {
        if (const SpinItem* slot = handle.Get(); slot && slot->data)
            filled.push_back(slot);
    }
    Spin spin;
    if (filled.empty())
        return spin;
    // Drawing from the filled slots alone gives each the same chance, however many empty ones lie
    // between them. The loop below turns the pick back into an index in spinItems.
    const SpinItem* winner = filled[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(filled.size())))];
    for (size_t i = 0; i < spinItems.size(); ++i) {
        if (spinItems[i].Get() == winner)
            spin.winner = static_cast<int>(i);
    }
    // A random angle inside the winner's range varies where the wheel stops within the slot. With
    // an offset of 0, a range of 30 to 60 and a draw of 45, the turn is 0 - 45 + 1080 = 1035
    // degrees, which rests at the same place as -45.
    spin.angle = rotateOffset - Engine::Random::Range(winner->angleMin, winner->angleMax) + kExtraTurns;
    return spin;
}

void SpinPopup::OnSpin() {
    Engine::GameObject* button = spinButton.Get();
    Engine::Transform* wheel = spinner.Get();
    // The button's active state doubles as the guard against a second spin: it is switched off
    // below for the whole turn and comes back on in BeforeShow.
    if (!button || !button->activeSelf() || !wheel)
        return;
    const Spin spin = DrawSpin();
    if (spin.winner < 0)
        return;
    button->SetActive(false);
    PlayAnimation("spin_spin");
    const Engine::Handle<SpinPopup> self(this);
    const Engine::Handle<SpinItem> winner = spinItems[static_cast<size_t>(spin.winner)];
    // The wheel is set as the tween's target so that StopSpin can kill it by that pointer.
    Engine::TransformTweens::LocalRotate(*wheel, Engine::Vector3(0.0f, 0.0f, spin.angle), kSpinTime)
        .SetRelative()
        .SetEase(spinEase)
        .SetUpdateMode(Engine::UpdateMode::Manual, true)
        .SetTarget(wheel)
        .OnCompleted([self, winner] {
            SpinPopup* popup = self.Get();
            SpinItem* slot = winner.Get();
            if (popup && slot)
                popup->Bonus(*slot);
        });
}

void SpinPopup::Bonus(SpinItem& slot) {
    const Engine::Handle<SpinPopup> self(this);
    const Engine::Handle<SpinItem> winner(&slot);
    slot.PumpScale([self, winner] {
        SpinPopup* popup = self.Get();
        if (!popup)
            return;
        // The wait is kept in grantWait_ so that StopSpin can cancel it. From the press, payment
        // comes after about 3 + 0.8 + 0.5 = 4.3 s.
        popup->grantWait_ = Kelvane::Utils::BehaviourExtension::Delay(*popup, kWaitBeforeGrant, true, [self, winner] {
            SpinPopup* shown = self.Get();
            if (!shown)
                return;
            // A winner that has gone away is not paid, but the popup closes all the same and the
            // game is not left paused.
            if (const SpinItem* paid = winner.Get())
                paid->Bonus();
            shown->Close();
        });
    });
}

void SpinPopup::BeforeDismiss() {
    BasePopup::BeforeDismiss();
    StopSpin();
    if (Engine::ParticleSystem* sparkles = fx.Get())
        sparkles->gameObject().SetActive(false);
}

void SpinPopup::AfterDismissed() {
    BasePopup::AfterDismissed();
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
}

void SpinPopup::PlayAnimation(const char* state) const {
    if (Engine::Animator* animator = spinAnimator.Get())
        animator->Play(state);
}

void SpinPopup::StopSpin() {
    if (Engine::Transform* wheel = spinner.Get())
        Engine::Tweens::Kill(wheel);
    // The pump tween is registered on a slot's content, not on the wheel, so killing the wheel's
    // tween does not reach it. The winner is not remembered, hence the pass over all slots.
    for (const auto& handle : spinItems) {
        if (const SpinItem* slot = handle.Get(); slot && slot->content)
            Engine::Tweens::Kill(slot->content.Get());
    }
    if (grantWait_.IsRunning())
        StopCoroutine(grantWait_);
}

void SpinPopup::Reflect(Engine::Registry& registry) {
    registry.Class<SpinPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::SpinPopup")
        .Field("rewardConfig", &SpinPopup::rewardConfig)
        .Field("pauseGameEvent", &SpinPopup::pauseGameEvent)
        .Field("spinButton", &SpinPopup::spinButton)
        .Field("closeButton", &SpinPopup::closeButton)
        .Field("spinner", &SpinPopup::spinner)
        .Field("spinAnimator", &SpinPopup::spinAnimator)
        .Field("fx", &SpinPopup::fx)
        .Field("spinEase", &SpinPopup::spinEase)
        .Field("rotateOffset", &SpinPopup::rotateOffset)
        .Field("spinItems", &SpinPopup::spinItems)
        .Method("OnSpin", &SpinPopup::OnSpin);
}

}  // namespace Torvask::UI
