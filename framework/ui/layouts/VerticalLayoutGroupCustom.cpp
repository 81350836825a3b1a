/*
 * Numbers the items of a list once and shifts those with a higher index when one is shown or
 * hidden. Show and Hide run Init first, because the shift relies on the indices and heights it
 * sets up.
 */
#include "framework/ui/layouts/VerticalLayoutGroupCustom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/ui/layouts/VerticalLayoutItem.h"

namespace Kelvane::UI::Layouts {

void VerticalLayoutGroupCustom::Initialize() {
    BaseMono::Initialize();
    Init();
}

void VerticalLayoutGroupCustom::Init() {
    if (initialized)
        return;
    // Running the set-up twice would read places already shifted as authored ones and mark hidden
    // items as shown.
    initialized = true;
    items.clear();
    for (VerticalLayoutItem* item : GetComponentsInChildren<VerticalLayoutItem>())
        items.emplace_back(item);
    if (!upDown)
        std::reverse(items.begin(), items.end());
    for (size_t i = 0; i < items.size(); ++i) {
        if (VerticalLayoutItem* item = items[i].Get()) {
            item->SetIndex(static_cast<int>(i));
            item->Setup();
        }
    }
}

void VerticalLayoutGroupCustom::Show(VerticalLayoutItem& item, bool animated) {
    Init();
    MoveItemsAfter(item, upDown ? -1.0f : 1.0f, animated);
}

void VerticalLayoutGroupCustom::Hide(VerticalLayoutItem& item, bool animated) {
    Init();
    MoveItemsAfter(item, upDown ? 1.0f : -1.0f, animated);
}

void VerticalLayoutGroupCustom::MoveItemsAfter(VerticalLayoutItem& item, float direction, bool animated) {
    // With spacing 10 and a height of 50, hiding moves later items by 60 and showing moves them
    // back by 60. Hidden items move too, so they reappear in the right place.
    const float gap = spacing + item.Height();
    for (const auto& entry : items) {
        VerticalLayoutItem* other = entry.Get();
        if (other && other->Index() > item.Index())
            other->MoveY(direction * gap, animated);
    }
}

}  // namespace Kelvane::UI::Layouts
