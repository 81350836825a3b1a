/*
 * Shows or hides one list entry by scaling it while its group shifts the entries after it. Show
 * and Hide go through Scaling and then the group, which calls MoveY on the later items. They run
 * Init first, because the showing flag they test is set when the group measures its items.
 */
#include "framework/ui/layouts/VerticalLayoutItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/layouts/VerticalLayoutGroupCustom.h"

namespace Kelvane::UI::Layouts {

void VerticalLayoutItem::Init() {
    if (!group)
        group = GetComponentInParent<VerticalLayoutGroupCustom>(true);
    if (VerticalLayoutGroupCustom* owner = group.Get())
        owner->Init();
}

void VerticalLayoutItem::Setup() {
    rt = dynamic_cast<Engine::RectTransform*>(&transform());
    // A rectangle 80 high with extraHeight 20 counts as 100; without a rectangle only extraHeight
    // is left.
    height_ = (rt ? rt->rect().height : 0.0f) + extraHeight;
    targetY = rt ? rt->anchoredPosition().y : 0.0f;
    showing_ = true;
}

void VerticalLayoutItem::MoveY(float dy, bool animated) {
    Init();
    // Adds to the target, not to the current position, so a move that interrupts a slide still
    // ends right: from -100, +60 and then -60 lead back to -100.
    targetY += dy;
    const std::string id = "TweenIdY" + tweenId;
    // Position and scale use separate ids, so stopping a slide leaves a running scale tween alone.
    Engine::Tweens::Kill(id);
    Engine::RectTransform* rect = rt.Get();
    if (!rect)
        return;
    if (animated) {
        Engine::TransformTweens::AnchorPosY(*rect, targetY, kDuration).SetId(id);
    } else {
        Engine::Vector2 position = rect->anchoredPosition();
        position.y = targetY;
        rect->SetAnchoredPosition(position);
    }
}

void VerticalLayoutItem::Show(bool animated, bool groupAnimated, std::function<void()> onCompleted) {
    Init();
    // A repeated call must not open the gap twice; it also drops onCompleted without calling it.
    if (showing_)
        return;
    // Changes when the animation starts, not when it ends, so a Hide during the animation is
    // accepted and reverses it.
    showing_ = true;
    Scaling(Engine::Vector3::one(), animated, std::move(onCompleted));
    if (VerticalLayoutGroupCustom* owner = group.Get())
        owner->Show(*this, groupAnimated);
}

void VerticalLayoutItem::Hide(bool animated, bool groupAnimated, std::function<void()> onCompleted) {
    Init();
    // The counterpart of the test in Show: an item already hidden must not close its gap again.
    if (!showing_)
        return;
    showing_ = false;
    Scaling(Engine::Vector3::zero(), animated, std::move(onCompleted));
    if (VerticalLayoutGroupCustom* owner = group.Get())
        owner->Hide(*this, groupAnimated);
}

void VerticalLayoutItem::Toggle(bool show, bool animated, bool groupAnimated, std::function<void()> onCompleted) {
    Init();
    if (show)
        Show(animated, groupAnimated, std::move(onCompleted));
    else
        Hide(animated, groupAnimated, std::move(onCompleted));
}

void VerticalLayoutItem::Show() {
    Show(true, true);
}

void VerticalLayoutItem::Hide() {
    Hide(true, true);
}

void VerticalLayoutItem::Scaling(const Engine::Vector3& scale, bool animated, std::function<void()> onCompleted) {
    Init();
    const std::string id = "TweenIdScale" + tweenId;
    Engine::Tweens::Kill(id);
    if (animated) {
        auto& tween = Engine::TransformTweens::Scale(transform(), scale, kDuration).SetId(id);
        if (onCompleted)
            tween.OnCompleted(std::move(onCompleted));
    } else {
        transform().SetLocalScale(scale);
    }
}

}  // namespace Kelvane::UI::Layouts
