#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class Registry;
class Transform;
}  // namespace Engine
namespace Kelvane::Events {
class BooleanEvent;
class Event;
}  // namespace Kelvane::Events
namespace Kelvane::UI::Buttons {
class RippleButton;
}

namespace Torvask {

// Announces a picked-up skill drop: the game stops, the picture and the close button grow in, and the button works
// once they have. Closing it counts as the room's popup, so the doors may open.
class NewSkillPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Engine::Handle<Engine::Transform> icon;
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> button;
    Kelvane::Events::BooleanEvent* pauseGameEvent = nullptr;
    Kelvane::Events::Event* popupInRoomClosed = nullptr;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterShown() override;
    void AfterDismissed() override;

private:
    Engine::Coroutine Entrance();
};

// The same for a picked-up weapon blueprint.
class WeaponBlueprintPopup : public NewSkillPopup {
public:
    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
