#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class GameObject;
class RectTransform;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}

namespace Torvask {
class RewardDataCollection;
}

namespace Torvask::UI {

class RewardItem;

// Shows rewards that a screen has already granted and listed in `collection`: lays the cells out hidden, then reveals
// one cell at a time with a pop, and offers the tap to close after the last. It grants nothing.
class RewardPopup : public Kelvane::UI::Popups::BasePopup {
public:
    static constexpr float kRevealInterval = 0.3f;
    static constexpr float kPopDuration = 0.1f;
    static constexpr float kPopScale = 1.5f;

    RewardDataCollection* collection = nullptr;
    RewardItem* itemPrefab = nullptr;
    Engine::Handle<Engine::RectTransform> container;
    Engine::Handle<Engine::GameObject> tapToClose;
    // Raised once per revealed cell.
    Kelvane::Events::Event* chestOpenEvent = nullptr;

    // Run time: the cells of the current showing, in reward order.
    std::vector<Engine::Handle<RewardItem>> items;

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
    void AfterShown() override;
    void AfterDismissed() override;

private:
    void Reveal(RewardItem& item);
    void SetTapToCloseShown(bool shown);
    // Stops the reveal and destroys the cells with their tweens.
    void ClearCells();

    Engine::TweenHandle reveal_;
};

}  // namespace Torvask::UI
