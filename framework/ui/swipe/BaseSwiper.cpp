/*
 * Turns a free scroll position into a current page and eases the view to rest on it. Initialize
 * has to run first, since it fills the lists and the spacing from which the index is calculated.
 * The drag handlers set a shared target position, and LateUpdate moves the view towards it.
 */
#include "framework/ui/swipe/BaseSwiper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Kelvane::UI::SwipeUI {

void BaseSwiper::SetCurrentIndex(int index) {
    // Dragging and easing call this repeatedly, so the early return keeps the hooks from firing
    // again while the nearest page is unchanged.
    if (index == currentIndex)
        return;
    currentIndex = index;
    for (size_t i = 0; i < pages.size(); ++i) {
        BasePageLabel* label = i < labels.size() ? labels[i].Get() : nullptr;
        BasePage* page = pages[i].Get();
        if (static_cast<int>(i) == index) {
            if (label)
                label->OnBeginShow();
            if (page)
                page->OnBeginShow();
        } else {
            if (label)
                label->OnBeginDismiss();
            if (page)
                page->OnBeginDismiss();
        }
    }
}

BasePage* BaseSwiper::CurrentPage() const {
    // An empty swiper still gets index 0, so the upper bound needs checking too.
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= pages.size())
        return nullptr;
    return pages[static_cast<size_t>(currentIndex)].Get();
}

void BaseSwiper::Initialize() {
    labels.clear();
    pages.clear();
    for (BasePageLabel* label : GetComponentsInChildren<BasePageLabel>())
        labels.emplace_back(label);
    for (BasePage* page : GetComponentsInChildren<BasePage>())
        pages.emplace_back(page);
    // Five pages give a step of 0.25 and places 0, 0.25, 0.5, 0.75 and 1. Fewer than two leave it
    // at 0, which avoids dividing by zero.
    step = pages.size() >= 2 ? 1.0f / static_cast<float>(pages.size() - 1) : 0.0f;
    for (size_t i = 0; i < pages.size(); ++i) {
        const float at = static_cast<float>(i) * step;
        pages[i]->SetPosition(horizontal ? Engine::Vector2(at, 0) : Engine::Vector2(0, at));
    }
    targetNormalizedPosition = Engine::Vector2::zero();
    SetCurrentIndex(0);
}

int BaseSwiper::CalculateCurrentIndex() const {
    if (step <= 0.0f)
        return 0;
    const Engine::Vector2 at = normalizedPosition();
    // With a step of 0.25, a view at 0.6 gives 2.4 and so page 2; one pulled past the end to 1.2
    // gives 5, which is clamped to page 4.
    const int nearest = Engine::Mathf::RoundToInt((horizontal ? at.x : at.y) / step);
    return std::clamp(nearest, 0, static_cast<int>(pages.size()) - 1);
}

void BaseSwiper::OnDrag(Engine::PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
    SetCurrentIndex(CalculateCurrentIndex());
    // The target follows the view, so LateUpdate finds no distance to close and does not pull
    // against the finger.
    targetNormalizedPosition = normalizedPosition();
}

void BaseSwiper::OnEndDrag(Engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    SetCurrentIndex(CalculateCurrentIndex());
    if (BasePage* page = CurrentPage())
        targetNormalizedPosition = page->Position();
}

void BaseSwiper::LateUpdate() {
    const Engine::Vector2 at = normalizedPosition();
    // At rest, within about 0.00001 of the target, the base class takes over; while easing, its
    // update is skipped.
    if (pages.size() < 2 || (targetNormalizedPosition - at).sqrMagnitude() < 1e-10f) {
        ScrollRect::LateUpdate();
        return;
    }
    SetCurrentIndex(CalculateCurrentIndex());
    // A frame of 0.02 s covers 20% of the remaining distance; the clamp stops frames longer than
    // 0.1 s from overshooting.
    const float fraction = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * 10.0f);
    SetNormalizedPosition(at + (targetNormalizedPosition - at) * fraction);
}

}  // namespace Kelvane::UI::SwipeUI
