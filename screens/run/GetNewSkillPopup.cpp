/*
 * Grants rewards at the end of a run and plays their reveal. BeforeShow takes the rewards, lets
 * the subclass choose one and resets both cards; a tap then starts Open, which waits briefly and
 * hands over to two chained tweens, the closed card flying off and the revealed card growing in.
 * The base class owns this sequence, and the subclasses supply only the choice, the text and the
 * picture. AfterDismissed has to stop both the coroutine and the tweens, since either may be under
 * way.
 */
#include "screens/run/GetNewSkillPopup.h"

#include "combat/skills/Skill.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/utils/TextUtils.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

namespace {
// Seconds. From tap to fully grown card the reveal takes 0.1 + 0.5 + 0.5 = 1.1 seconds.
constexpr float kOpenDelay = 0.1f;
constexpr float kMoveTime = 0.5f;
constexpr float kGrowTime = 0.5f;
}  // namespace

void RewardRevealPopup::Setup() {
    BasePopup::Setup();
    // Read before any tween has moved the card; BeforeShow relies on it to undo the flight of an
    // earlier showing.
    if (Engine::Transform* closed = closedCardContainer.Get())
        restY_ = closed->localPosition().y;
}

void RewardRevealPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    SetupCard();
    if (Engine::Transform* card = revealedCard.Get())
        card->SetLocalScale(Engine::Vector3::zero());
    // An earlier showing flew the closed card off: it is back where the player can tap it.
    if (Engine::Transform* closed = closedCardContainer.Get()) {
        // Only y is restored because the flight changes nothing else.
        Engine::Vector3 at = closed->localPosition();
        at.y = restY_;
        closed->SetLocalPosition(at);
        closed->gameObject().SetActive(true);
    }
    if (closedCard)
        closedCard->SetEnabled(true);
    if (Engine::GameObject* hint = textOpenGO.Get())
        hint->SetActive(true);
    if (openButton)
        openButton->isInteractable = true;
}

// The rewards are taken here, before any tap, so the player has them even if the card is never
// opened. When the choice leaves nothing to show, the text and picture stay as they were and a tap
// on the card closes the popup.
void RewardRevealPopup::SetupCard() {
    if (!rewardConfig)
        return;
    const std::vector<RewardData> granted = rewardConfig->GetSureReward();
    rewardConfig->Take(granted);
    Choose(granted);
    if (!HasShown())
        return;
    if (Engine::Text* text = description.Get())
        text->SetText(Kelvane::Utils::TextUtils::ColorizeNumbers(ShownText()));
    if (Engine::Image* image = icon.Get())
        image->SetSprite(ShownPicture());
}

void RewardRevealPopup::AfterShown() {
    BasePopup::AfterShown();
    if (Engine::Image* image = icon.Get())
        image->SetNativeSize();
}

void RewardRevealPopup::OnClickOpen() {
    if (!HasShown()) {
        Close();
        return;
    }
    // The button stays interactable during Open's first wait, so a second tap can arrive then. It
    // restarts the wait instead of running two openings side by side.
    if (_openSequence.IsRunning())
        StopCoroutine(_openSequence);
    _openSequence = StartCoroutine(Open());
}

Engine::Coroutine RewardRevealPopup::Open() {
    co_await Engine::WaitForSecondsRealtime(kOpenDelay);
    if (Engine::GameObject* hint = textOpenGO.Get())
        hint->SetActive(false);
    // From here on no tap can start the flight a second time; BeforeShow makes the button
    // interactable again for the next showing.
    if (openButton)
        openButton->isInteractable = false;
    if (closedCard)
        closedCard->SetEnabled(false);
    Engine::Transform* closed = closedCardContainer.Get();
    if (!closed)
        co_return;
    // The coroutine ends as soon as the tween is started, so the completion callback holds a
    // handle and checks it in case the popup has been destroyed by then.
    const Engine::Handle<RewardRevealPopup> self(this);
    // InBack draws the card back slightly before it speeds off to kFlyOffY.
    Engine::TransformTweens::LocalMoveY(*closed, kFlyOffY, kMoveTime)
        .SetEase(Engine::Ease::InBack)
        .SetUpdateMode(Engine::UpdateMode::Manual, true)
        .OnCompleted([self] {
            RewardRevealPopup* popup = self.Get();
            if (!popup)
                return;
            if (popup->closedCardContainer)
                popup->closedCardContainer->gameObject().SetActive(false);
            if (Engine::Transform* card = popup->revealedCard.Get()) {
                card->SetLocalScale(Engine::Vector3::zero());
                // Started from the first tween's completion so that the card grows only once the
                // closed one is gone. OutBack overshoots full size a little and then settles at 1.
                Engine::TransformTweens::Scale(*card, 1.0f, kGrowTime)
                    .SetEase(Engine::Ease::OutBack)
                    .SetUpdateMode(Engine::UpdateMode::Manual, true);
            }
        });
}

void RewardRevealPopup::AfterDismissed() {
    BasePopup::AfterDismissed();
    // Covers a dismissal during Open's wait. After that the motion belongs to tweens on the two
    // transforms, which stopping the coroutine doesn't reach, so they are killed separately.
    if (_openSequence.IsRunning())
        StopCoroutine(_openSequence);
    if (Engine::Transform* closed = closedCardContainer.Get())
        Engine::Tweens::Kill(closed);
    if (Engine::Transform* card = revealedCard.Get())
        Engine::Tweens::Kill(card);
}

// Registers the two subclasses as well, so one call covers all three types. The fields that each
// reveal authors under its own names are left to the subclasses, which bind those names to the
// shared base members.
void RewardRevealPopup::Reflect(Engine::Registry& registry) {
    registry.Class<RewardRevealPopup, Kelvane::UI::Popups::BasePopup>("Torvask::RewardRevealPopup")
        .Field("icon", &RewardRevealPopup::icon)
        .Field("textOpenGO", &RewardRevealPopup::textOpenGO)
        .Field("openButton", &RewardRevealPopup::openButton)
        .Method("OnClickOpen", &RewardRevealPopup::OnClickOpen);
    GetNewSkillPopup::Reflect(registry);
    GetWeaponBlueprintPopup::Reflect(registry);
}

void GetNewSkillPopup::Choose(const std::vector<RewardData>& granted) {
    // The loop runs to the end so that the last match wins: for skill A, a weapon, then skill B,
    // it shows B. All of them have already been taken by SetupCard.
    for (const RewardData& reward : granted) {
        if (reward.Skill)
            _skill = reward.Skill;
    }
}

// Valid only while HasShown is true, as the skill is dereferenced unchecked; SetupCard checks that
// first. The same holds for the picture and for the weapon versions below.
const std::string& GetNewSkillPopup::ShownText() const {
    return _skill->desc;
}

Engine::Sprite* GetNewSkillPopup::ShownPicture() const {
    return _skill->icon;
}

void GetNewSkillPopup::Reflect(Engine::Registry& registry) {
    registry.Class<GetNewSkillPopup, RewardRevealPopup>("Torvask::GetNewSkillPopup")
        .Field("skillRewardConfig", &GetNewSkillPopup::rewardConfig)
        .Field("skillCardContainer", &GetNewSkillPopup::revealedCard)
        .Field("skillDes", &GetNewSkillPopup::description)
        .Field("newSkillCardContainer", &GetNewSkillPopup::closedCardContainer)
        .Field("newSkillCard", &GetNewSkillPopup::closedCard);
}

void GetWeaponBlueprintPopup::Choose(const std::vector<RewardData>& granted) {
    for (const RewardData& reward : granted) {
        if (reward.Weapon)
            _weaponSkill = reward.Weapon;
    }
}

// The title goes through the same number colouring as a skill's description, so digits in a
// weapon's name are coloured too.
const std::string& GetWeaponBlueprintPopup::ShownText() const {
    return _weaponSkill->title;
}

Engine::Sprite* GetWeaponBlueprintPopup::ShownPicture() const {
    return _weaponSkill->icon;
}

void GetWeaponBlueprintPopup::Reflect(Engine::Registry& registry) {
    registry.Class<GetWeaponBlueprintPopup, RewardRevealPopup>("Torvask::GetWeaponBlueprintPopup")
        .Field("weaponBlueprintRewardConfig", &GetWeaponBlueprintPopup::rewardConfig)
        .Field("weaponCardContainer", &GetWeaponBlueprintPopup::revealedCard)
        .Field("weaponName", &GetWeaponBlueprintPopup::description)
        .Field("weaponBlueprintCardContainer", &GetWeaponBlueprintPopup::closedCardContainer)
        .Field("weaponCard", &GetWeaponBlueprintPopup::closedCard);
}

}  // namespace Torvask
