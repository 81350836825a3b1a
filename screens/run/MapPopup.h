#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class Registry;
class Text;
}  // namespace Engine
namespace Kelvane::Events {
class BooleanEvent;
class Event;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class StringVariable;
}

namespace Torvask::UI {

// The stage's minimap, opened by the HUD's map button: the minimap camera runs and the game stands still while it is
// up; it shows the stage's number.
class MapPopup : public Kelvane::UI::Popups::BasePopup {
public:
    Kelvane::Events::BooleanEvent* toggleCameraMinimap = nullptr;
    Kelvane::Events::BooleanEvent* pauseGameEvent = nullptr;
    Kelvane::Variables::StringVariable* currentLevel = nullptr;
    Engine::Handle<Engine::Text> levelTxt;

    // "Stage " and the second "_" piece of the stage id ("Stage" when the id has no "_").
    void SetLevel();
    static std::string StageName(const std::string& levelId);

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterDismissed() override;
};

// The minimap shown when the hero picks up the stage's map; closing it counts as the room's popup, so the doors may
// open.
class MapFoundPopup : public MapPopup {
public:
    Kelvane::Events::Event* popupInRoomClosed = nullptr;

    static void Reflect(Engine::Registry& registry);

protected:
    void AfterDismissed() override;
};

}  // namespace Torvask::UI
