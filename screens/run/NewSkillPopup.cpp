/*
 * Runs a popup whose picture and button start at scale zero and grow in once it is shown.
 * BeforeShow hides both and switches the button off, AfterShown starts the Entrance coroutine, and
 * only that coroutine's last step switches the button on again. The pause flag raised in
 * BeforeShow is lowered in AfterDismissed, just ahead of the room event.
 */
#include "screens/run/NewSkillPopup.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/events/Channels.h"
#include "framework/ui/buttons/RippleButton.h"

namespace Torvask {

namespace {
constexpr float kGrowDelay = 0.1f;
constexpr float kGrowTime = 1.0f;
}  // namespace

void NewSkillPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    if (pauseGameEvent)
        pauseGameEvent->Raise(true);
    // Off first: a button that is switched off goes back to its rest scale.
    if (button)
        button->SetEnabled(false);
    if (icon)
        icon->SetLocalScale(Engine::Vector3::zero());
    if (button)
        button->transform().SetLocalScale(Engine::Vector3::zero());
}

void NewSkillPopup::AfterShown() {
    BasePopup::AfterShown();
    StartCoroutine(Entrance());
}

Engine::Coroutine NewSkillPopup::Entrance() {
    // Both waits run in real time, so they pass even while the game clock stands still.
    co_await Engine::WaitForSecondsRealtime(kGrowDelay);
    // The picture and the button may each be missing; an absent one becomes a null entry that the
    // loop skips.
    for (Engine::Transform* grown : {icon.Get(), button ? &button->transform() : nullptr}) {
        if (grown) {
            Engine::TransformTweens::Scale(*grown, 1.0f, kGrowTime)
                .SetEase(Engine::Ease::OutBack)
                .SetUpdateMode(Engine::UpdateMode::Manual, true);
        }
    }
    // Waits as long as the tweens last, so the button comes on about 1.1 seconds after the popup
    // is shown (0.1 + 1.0).
    co_await Engine::WaitForSecondsRealtime(kGrowTime);
    // The growth may be a frame short of its end: both rest at full size before the button takes taps.
    if (icon) {
        // The tween goes before the scale is set; left alive, it could overwrite the final size on
        // its next update.
        Engine::Tweens::Kill(icon.Get());
        icon->SetLocalScale(Engine::Vector3::one());
    }
    if (button) {
        Engine::Tweens::Kill(&button->transform());
        button->transform().SetLocalScale(Engine::Vector3::one());
        button->SetEnabled(true);
    }
}

void NewSkillPopup::AfterDismissed() {
    BasePopup::AfterDismissed();
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
    if (popupInRoomClosed)
        popupInRoomClosed->Raise();
}

void NewSkillPopup::Reflect(Engine::Registry& registry) {
    registry.Class<NewSkillPopup, Kelvane::UI::Popups::BasePopup>("Torvask::NewSkillPopup")
        .Field("icon", &NewSkillPopup::icon)
        .Field("button", &NewSkillPopup::button)
        .Field("pauseGameEvent", &NewSkillPopup::pauseGameEvent)
        .Field("popupInRoomClosed", &NewSkillPopup::popupInRoomClosed);
}

void WeaponBlueprintPopup::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponBlueprintPopup, NewSkillPopup>("Torvask::WeaponBlueprintPopup");
}

}  // namespace Torvask
