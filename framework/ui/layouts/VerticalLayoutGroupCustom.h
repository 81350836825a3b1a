#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::UI::Layouts {

class VerticalLayoutItem;

// A vertical list whose items can be shown and hidden while the items after them slide to open or close the gap.
// The items' authored places are their places with every item shown.
class VerticalLayoutGroupCustom : public Core::BaseMono {
public:
    // Items run from top to bottom; false runs them from bottom to top.
    bool upDown = true;
    float spacing = 0;
    std::vector<Engine::Handle<VerticalLayoutItem>> items;
    bool initialized = false;

    void Initialize() override;
    // Collects and numbers the active items below, once.
    void Init();
    // Moves every item after `item` to make room for it, or to close its gap.
    void Show(VerticalLayoutItem& item, bool animated);
    void Hide(VerticalLayoutItem& item, bool animated);

private:
    void MoveItemsAfter(VerticalLayoutItem& item, float direction, bool animated);
};

}  // namespace Kelvane::UI::Layouts
