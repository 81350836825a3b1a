#pragma once

#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class InputField;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class BooleanEvent;
class FloatEvent;
class LoadingScreenEvent;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class FloatVariable;
}

namespace Torvask {

class StatModifier;

// The developer panel of a run: sets the hero's attack and move-speed talent modifiers, its hit points and the run's
// time scale from text fields, or starts the game scene over. The run stays paused while it shows.
class DebugGamePlayPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Engine::Handle<Engine::InputField> atkField;
    Engine::Handle<Engine::InputField> hpField;
    Engine::Handle<Engine::InputField> moveSpeedField;
    Engine::Handle<Engine::InputField> timeScaleField;
    StatModifier* atkStatModifier = nullptr;
    StatModifier* moveSpeedStatModifier = nullptr;
    Kelvane::Variables::FloatVariable* hpValue = nullptr;
    Kelvane::Events::FloatEvent* setTimeScaleEvent = nullptr;
    Kelvane::Events::BooleanEvent* pauseGameEvent = nullptr;
    Kelvane::Events::LoadingScreenEvent* loadingScreenEvent = nullptr;

    static constexpr float kReplayMinLoadTime = 2.0f;

    // Applies each field that holds a finite number (a negative time scale is refused and logged), then lifts the
    // pause and closes.
    void OnClickConfirm();
    // Loads the game scene again behind the loading screen.
    void OnReplay();

    static void Reflect(Engine::Registry& registry);

protected:
    // Pauses the run and empties the attack, hit-point and move-speed fields; the time scale keeps its text.
    void BeforeShow(const std::any& data) override;

private:
    void SetTalent(StatModifier* modifier, const Engine::Handle<Engine::InputField>& field);
};

}  // namespace Torvask
