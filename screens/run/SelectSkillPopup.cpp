/*
 * Offers a few random skills as cards, lets the player pay diamonds to draw again, and closes once
 * one is picked. BeforeShow resets the state and calls Roll, which fills the cards but leaves them
 * at scale zero with buttons off; AfterShown starts Reveal, which brings them in and enables them.
 * A click reaches OnSelected through the card's action, and SpinAway then ends in Close. Card
 * tweens carry the card as their target, so killing by card stops them whichever coroutine made
 * them.
 */
#include "screens/run/SelectSkillPopup.h"

#include <algorithm>

#include "combat/skills/Skill.h"
#include "combat/skills/SkillManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/variables/Variables.h"
#include "screens/run/SelectSkillItem.h"

namespace Torvask::UI {

namespace {
constexpr int kOfferSize = 3;
constexpr float kRevealStart = 0.3f;
constexpr float kRevealStep = 0.3f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseTime = 0.1f;
constexpr float kSpinDelay = 0.1f;
constexpr float kSpinTime = 0.75f;

// Side weapons and their resources do not count, so one of them in the offer is enough to change
// the title.
bool IsWeapon(const Skill* skill) {
    return skill->type == SkillType::Weapon || skill->type == SkillType::WeaponResource;
}
}  // namespace

void SelectSkillPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    // Both flags are reset here because the popup may be shown again after an earlier pick.
    shown_ = false;
    picked_ = false;
    if (rerollButton)
        rerollButton->isInteractable = true;
    if (pauseGameEvent)
        pauseGameEvent->Raise(true);
    if (Engine::Text* text = rerollText.Get())
        text->SetText(Engine::Strings::Format("<sprite=0>{0}", rerollCost ? rerollCost->Value() : 0));
    Roll();
}

void SelectSkillPopup::AfterShown() {
    BasePopup::AfterShown();
    shown_ = true;
    StartReveal();
}

void SelectSkillPopup::Roll() {
    // A missing manager is treated like an empty offer, and both close the popup, since there
    // would be nothing to pick.
    const std::vector<Skill*> offer = skillManager ? skillManager->GetRandomSkill(kOfferSize) : std::vector<Skill*>{};
    if (offer.empty()) {
        Close();
        return;
    }
    // The offer is known to be non-empty here; all_of on an empty range would be true and pick the
    // weapon title.
    if (Engine::Text* title = titleText.Get())
        title->SetText(std::all_of(offer.begin(), offer.end(), IsWeapon) ? "CHOOSE WEAPON" : "CHOOSE SKILL");
    for (size_t i = 0; i < items.size(); ++i) {
        SelectSkillItem* card = items[i].Get();
        if (!card)
            continue;
        // Buttons go off and running tweens are killed before the cards are refilled, so an old
        // pulse cannot rescale a new card.
        card->EnableButton(false);
        Engine::Tweens::Kill(card);
        // Surplus cards are hidden: an offer of 2 with 3 cards leaves the third inactive. Cards
        // hidden by an earlier pick come back the same way.
        card->gameObject().SetActive(i < offer.size());
    }
    // Limited by both sizes, so offers beyond the number of cards are dropped.
    for (size_t i = 0; i < offer.size() && i < items.size(); ++i) {
        SelectSkillItem* card = items[i].Get();
        if (!card)
            continue;
        card->Setup(offer[i]);
        card->transform().SetLocalScale(Engine::Vector3::zero());
    }
}

void SelectSkillPopup::OnReRoll() {
    // Once a card is picked no more rerolls are accepted, even if the call does not come from the
    // button.
    if (picked_ || !diamond || !rerollCost)
        return;
    const int cost = rerollCost->Value();
    // A balance equal to the cost is enough: 5 diamonds pay a cost of 5 and leave 0.
    if (diamond->Value() < cost)
        return;
    diamond->SetValue(diamond->Value() - cost);
    Roll();
    // A reroll after the reveal has ended lays its cards out at scale 0 with their buttons off: reveal them too.
    if (shown_ && Controller && Controller->Contains(*this))
        StartReveal();
}

void SelectSkillPopup::StartReveal() {
    // One reveal at a time: a second one would pulse the same cards and enable their buttons on a
    // timing of its own.
    if (!reveal_.IsRunning())
        reveal_ = StartCoroutine(Reveal());
}

Engine::Coroutine SelectSkillPopup::Reveal() {
    co_await Engine::WaitForSecondsRealtime(kRevealStart);
    for (const auto& item : items) {
        if (SelectSkillItem* card = item.Get()) {
            // Full size is set at once, and the pulse starts from there: two yoyo loops go from 1
            // to 1.5 and back to 1 in 0.2 seconds.
            card->transform().SetLocalScale(Engine::Vector3::one());
            Engine::TransformTweens::Scale(card->transform(), kPulseScale, kPulseTime)
                .SetLoops(2, Engine::LoopMode::Yoyo)
                .SetUpdateMode(Engine::UpdateMode::Manual, true)
                .SetTarget(card);
        }
        // Outside the null check, so an empty slot takes its step too. With three slots the cards
        // appear at 0.3, 0.6 and 0.9 seconds and the buttons come on at 1.2.
        co_await Engine::WaitForSecondsRealtime(kRevealStep);
    }
    // Buttons are enabled together after the last step, so no card can be picked while others are
    // still to appear.
    for (const auto& item : items) {
        if (SelectSkillItem* card = item.Get()) {
            Engine::Tweens::Kill(card);
            card->EnableButton(true);
        }
    }
}

void SelectSkillPopup::OnSelected(SelectSkillItem* chosen) {
    picked_ = true;
    if (rerollButton)
        rerollButton->isInteractable = false;
    for (const auto& item : items) {
        SelectSkillItem* card = item.Get();
        if (!card)
            continue;
        // All buttons go off, the chosen card's too, so a second tap during the spin cannot
        // activate another skill.
        card->EnableButton(false);
        Engine::Tweens::Kill(card);
        if (card != chosen)
            card->gameObject().SetActive(false);
    }
    StartCoroutine(SpinAway(chosen));
}

Engine::Coroutine SelectSkillPopup::SpinAway(SelectSkillItem* chosen) {
    // A handle instead of the raw pointer, because the card may be destroyed during the wait; the
    // popup then closes without the spin.
    const Engine::Handle<SelectSkillItem> card(chosen);
    co_await Engine::WaitForSecondsRealtime(kSpinDelay);
    if (!card) {
        Close();
        co_return;
    }
    Engine::Transform& spun = card->transform();
    // The relative 720 degrees make two full turns while the joined tween shrinks the card to
    // nothing, both over 0.75 seconds. Close runs from the completion callback, so killing this
    // sequence by its card early could leave the popup open.
    Engine::Tweens::NewSequence()
        .Append(Engine::TransformTweens::LocalRotate(spun, {0, 0, 720}, kSpinTime).SetRelative())
        .Join(Engine::TransformTweens::Scale(spun, 0.0f, kSpinTime))
        .SetEase(Engine::Ease::InOutSine)
        .SetUpdateMode(Engine::UpdateMode::Normal, true)
        .SetTarget(card.Get())
        .OnCompleted([this] { Close(); });
}

void SelectSkillPopup::BeforeDismiss() {
    BasePopup::BeforeDismiss();
    if (skillSelectPopupClosedEvent)
        skillSelectPopupClosedEvent->Raise();
}

void SelectSkillPopup::AfterDismissed() {
    BasePopup::AfterDismissed();
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
}

// Ends both a pick and an empty offer. The room event is raised after the dismissal request, and
// also when there is no controller.
void SelectSkillPopup::Close() {
    if (Controller)
        Controller->Dismiss(*this, false);
    if (popupInRoomClosed)
        popupInRoomClosed->Raise();
}

void SelectSkillPopup::ListenEvents() {
    BasePopup::ListenEvents();
    for (const auto& item : items) {
        if (SelectSkillItem* card = item.Get())
            card->OnSelected.Add(this, &SelectSkillPopup::OnSelected);
    }
}

// Mirrors ListenEvents in reverse order: the cards are released before the base stops listening.
// The items list must hold the same cards in both, or a subscription would be left behind.
void SelectSkillPopup::StopListenEvents() {
    for (const auto& item : items) {
        if (SelectSkillItem* card = item.Get())
            card->OnSelected.Remove(this, &SelectSkillPopup::OnSelected);
    }
    BasePopup::StopListenEvents();
}

void SelectSkillPopup::Reflect(Engine::Registry& registry) {
    registry.Class<SelectSkillPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::SelectSkillPopup")
        .Field("skillManager", &SelectSkillPopup::skillManager)
        .Field("skillSelectPopupClosedEvent", &SelectSkillPopup::skillSelectPopupClosedEvent)
        .Field("pauseGameEvent", &SelectSkillPopup::pauseGameEvent)
        .Field("items", &SelectSkillPopup::items)
        .Field("diamond", &SelectSkillPopup::diamond)
        .Field("rerollCost", &SelectSkillPopup::rerollCost)
        .Field("rerollText", &SelectSkillPopup::rerollText)
        .Field("titleText", &SelectSkillPopup::titleText)
        .Field("popupInRoomClosed", &SelectSkillPopup::popupInRoomClosed)
        .Field("rerollButton", &SelectSkillPopup::rerollButton)
        .Method("OnReRoll", &SelectSkillPopup::OnReRoll)
        .Method("Roll", &SelectSkillPopup::Roll);
}

}  // namespace Torvask::UI
