#pragma once

#include "engine/content/CallbackList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

// A viewport onto a larger content rectangle (a child of the viewport) that the pointer drags. The normalised
// position is 0 at the content's left/bottom edge and 1 at its right/top edge. After a drag the content glides on
// with its release velocity (decaying by `decelerationRate` per second) and, when elastic, springs back inside the
// viewport over about `elasticity` seconds; clamped content never leaves it. Runs on real time.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Handle<RectTransform> content;
    // The visible area; the scroll view's own rectangle when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    CallbackList<Vector2> onValueChanged;

    ScrollRect() = default;
    // A copy keeps the authored settings, none of the motion.
    ScrollRect(const ScrollRect& other);

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    Vector2 velocity() const { return velocity_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    RectTransform& viewRect() const;

private:
    struct Extent {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
    };

    // The content's extent in the viewport's space, widened to the viewport where it is smaller (placed by the
    // content's pivot), and the viewport's own.
    Extent ContentExtent() const;
    Extent ViewExtent() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // The move that brings the content, displaced by `delta`, back inside the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Vector2 velocity_;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Vector2 prevNormalized_;
    bool dragging_ = false;
};

}  // namespace Engine
