/*
 * Brackets the popup's time on screen with two flag events, raised true before it shows and false
 * after it is dismissed, and writes a label cut from the current level id. The derived popup
 * reuses all of this and adds one event of its own on closing. Each event and variable is optional
 * and checked before use.
 */
#include "screens/run/MapPopup.h"

#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"

namespace Torvask::UI {

void MapPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    if (toggleCameraMinimap)
        toggleCameraMinimap->Raise(true);
    if (pauseGameEvent)
        pauseGameEvent->Raise(true);
    SetLevel();
}

void MapPopup::AfterDismissed() {
    BasePopup::AfterDismissed();
    if (toggleCameraMinimap)
        toggleCameraMinimap->Raise(false);
    if (pauseGameEvent)
        pauseGameEvent->Raise(false);
}

std::string MapPopup::StageName(const std::string& levelId) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Each pass takes the text before the next "_" and restarts just past it: "a_3_b" gives "a"
    // and "3" here, "b" after the loop, and the label "Stage 3".
    for (size_t cut = levelId.find('_'); cut != std::string::npos; cut = levelId.find('_', start)) {
        pieces.push_back(levelId.substr(start, cut - start));
        start = cut + 1;
    }
    pieces.push_back(levelId.substr(start));
    return pieces.size() >= 2 ? "Stage " + pieces[1] : "Stage";
}

void MapPopup::SetLevel() {
    if (!currentLevel)
        return;
    if (Engine::Text* text = levelTxt.Get())
        text->SetText(StageName(currentLevel->Value()));
}

void MapPopup::Reflect(Engine::Registry& registry) {
    registry.Class<MapPopup, Kelvane::UI::Popups::BasePopup>("Torvask::UI::MapPopup")
        .Field("toggleCameraMinimap", &MapPopup::toggleCameraMinimap)
        .Field("pauseGameEvent", &MapPopup::pauseGameEvent)
        .Field("currentLevel", &MapPopup::currentLevel)
        .Field("levelTxt", &MapPopup::levelTxt);
}

void MapFoundPopup::AfterDismissed() {
    // The base runs first, so the minimap and pause flags are already lowered when the room's
    // listeners hear of the closing.
    MapPopup::AfterDismissed();
    if (popupInRoomClosed)
        popupInRoomClosed->Raise();
}

void MapFoundPopup::Reflect(Engine::Registry& registry) {
    registry.Class<MapFoundPopup, MapPopup>("Torvask::UI::MapFoundPopup")
        .Field("popupInRoomClosed", &MapFoundPopup::popupInRoomClosed);
}

}  // namespace Torvask::UI
