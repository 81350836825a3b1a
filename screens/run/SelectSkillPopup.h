#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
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
namespace Kelvane::UI::Buttons {
class RippleButton;
}
namespace Kelvane::Variables {
class IntegerVariable;
class ShortDoubleVariable;
}  // namespace Kelvane::Variables

namespace Torvask {
class SkillManager;
}

namespace Torvask::UI {

class SelectSkillItem;

// The skill choice of a run: up to three cards drawn by the skill offer grow in one after the other; a pick
// activates the card's skill and spins the card away, a reroll pays diamonds for a new offer. The game is paused
// while it is up; closing it lets the room's doors open.
class SelectSkillPopup : public Kelvane::UI::Popups::BasePopup {
public:
    SkillManager* skillManager = nullptr;
    Kelvane::Events::Event* skillSelectPopupClosedEvent = nullptr;
    Kelvane::Events::BooleanEvent* pauseGameEvent = nullptr;
    std::vector<Engine::Handle<SelectSkillItem>> items;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    Kelvane::Variables::IntegerVariable* rerollCost = nullptr;
    Engine::Handle<Engine::Text> rerollText;
    Engine::Handle<Engine::Text> titleText;
    Kelvane::Events::Event* popupInRoomClosed = nullptr;
    // The reroll button, turned off once a card is picked.
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> rerollButton;

    // Draws and lays out an offer; an empty one closes the popup at once.
    void Roll();
    // Pays for and draws a new offer when the diamonds reach the cost; the cards of a reroll made after the reveal
    // are revealed again.
    void OnReRoll();
    void OnSelected(SelectSkillItem* card);
    // Dismissed without animation, then the room's popup counts as closed.
    void Close() override;

    void ListenEvents() override;
    void StopListenEvents() override;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterShown() override;
    void BeforeDismiss() override;
    void AfterDismissed() override;

private:
    void StartReveal();
    Engine::Coroutine Reveal();
    Engine::Coroutine SpinAway(SelectSkillItem* chosen);

    Engine::CoroutineHandle reveal_;
    bool shown_ = false;
    bool picked_ = false;
};

}  // namespace Torvask::UI
