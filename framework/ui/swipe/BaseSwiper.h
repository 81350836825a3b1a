#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/swipe/BasePage.h"
#include "framework/ui/swipe/BasePageLabel.h"

namespace Kelvane::UI::SwipeUI {

// A scroll view of equally spaced pages: it follows the finger while dragged, snaps to the nearest page when let
// go, and tells pages and labels when they become current.
class BaseSwiper : public Engine::ScrollRect {
public:
    std::vector<Engine::Handle<BasePageLabel>> labels;
    std::vector<Engine::Handle<BasePage>> pages;
    // The normalised distance between two pages.
    float step = 0;
    Engine::Vector2 targetNormalizedPosition;

    int CurrentIndex() const { return currentIndex; }
    // A new index shows its label and page and dismisses the others, labels first.
    void SetCurrentIndex(int index);
    BasePage* CurrentPage() const;

    // Collects the active labels and pages below, spaces the pages and makes the first current.
    virtual void Initialize();
    // The page nearest the view's place on its scrolling axis (halves to the even page).
    int CalculateCurrentIndex() const;

    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    int currentIndex = -1;
};

}  // namespace Kelvane::UI::SwipeUI
