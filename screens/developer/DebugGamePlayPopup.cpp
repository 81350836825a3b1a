/*
 * Applies typed numbers to a paused run. BeforeShow raises the pause; OnClickConfirm reads each
 * field on its own, then lifts the pause and closes, so a field without a usable number leaves its
 * value untouched and does not hold up the others. SetTalent is the shared path for the two talent
 * modifiers.
 */
#include "screens/developer/DebugGamePlayPopup.h"

#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/InputField.h"
#include "framework/debug/Quodrik.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "screens/developer/NumberField.h"

namespace Torvask {

void DebugGamePlayPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    if (pauseGameEvent)
        pauseGameEvent->Raise(true);
    // The time scale field is not cleared, so its text is applied again at the next confirm unless
    // it is edited.
    ClearNumberField(atkField);
    ClearNumberField(hpField);
    ClearNumberField(moveSpeedField);
}

void DebugGamePlayPopup::SetTalent(StatModifier* modifier, const Engine::Handle<Engine::InputField>& field) {
    float number = 0.0f;
    if (!modifier || !ReadNumberField(field, number))
        return;
    // The modifier is switched off while it still holds the old value and on again only with the
    // new one, so modifyValue does not change between an activation and its matching deactivation
    // here.
    modifier->DeactivateTalent();
    modifier->modifyValue = number;
    modifier->ActivateTalent();
}

void DebugGamePlayPopup::OnClickConfirm() {
    SetTalent(atkStatModifier, atkField);
    float number = 0.0f;
    if (hpValue && ReadNumberField(hpField, number))
        hpValue->SetValue(number);
    SetTalent(moveSpeedStatModifier, moveSpeedField);
    if (setTimeScaleEvent && ReadNumberField(timeScaleField, number)) {
        // A refused time scale is only logged; the pause is still lifted and the popup still
        // closes. Zero passes.
        if (number < 0.0f)
            Kelvane::DebugUtils::Quodrik::LogError(name(), "a time scale cannot be negative", number);
        else
            setTimeScaleEvent->Raise(number);
    }
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
    Close();
}

void DebugGamePlayPopup::OnReplay() {
    if (loadingScreenEvent)
        loadingScreenEvent->Raise({false, "GameScene", kReplayMinLoadTime, nullptr});
}

void DebugGamePlayPopup::Reflect(Engine::Registry& registry) {
    registry.Class<DebugGamePlayPopup, Kelvane::UI::Popups::BasePopup>("Torvask::DebugGamePlayPopup")
        .Field("atkField", &DebugGamePlayPopup::atkField)
        .Field("hpField", &DebugGamePlayPopup::hpField)
        .Field("moveSpeedField", &DebugGamePlayPopup::moveSpeedField)
        .Field("timeScaleField", &DebugGamePlayPopup::timeScaleField)
        .Field("atkStatModifier", &DebugGamePlayPopup::atkStatModifier)
        .Field("moveSpeedStatModifier", &DebugGamePlayPopup::moveSpeedStatModifier)
        .Field("hpValue", &DebugGamePlayPopup::hpValue)
        .Field("setTimeScaleEvent", &DebugGamePlayPopup::setTimeScaleEvent)
        .Field("pauseGameEvent", &DebugGamePlayPopup::pauseGameEvent)
        .Field("loadingScreenEvent", &DebugGamePlayPopup::loadingScreenEvent)
        .Method("OnClickConfirm", &DebugGamePlayPopup::OnClickConfirm)
        .Method("OnReplay", &DebugGamePlayPopup::OnReplay);
}

}  // namespace Torvask
