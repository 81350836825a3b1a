/*
 * Scrolls a content rectangle inside a view by dragging, gliding and springing back. Drag handlers
 * place the content from the pointer's travel since the drag began. LateUpdate then either
 * measures the velocity of a running drag or, with no drag, spends that velocity on inertia or the
 * elastic return, and finally reports a changed position. Extents are measured in the view's local
 * space, and CalculateOffset is the shared test of how far the content has left its bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an elastic view lets the content go for a pull of `overStretch` beyond its edge.
float RubberDelta(float overStretch, float viewSize) {
    // The result nears the view size but does not reach it. For a view of 100, a pull of 100 gives
    // (1 - 1 / 1.55) * 100, about 35.5. The sign follows the pull.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

// Copies the settings and listeners but not the drag state or velocity, so a copy does not start
// in mid-scroll. A new setting must be added to this list or copies will lose it.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      onValueChanged(other.onValueChanged) {}

RectTransform& ScrollRect::viewRect() const {
    RectTransform* view = viewport.Get();
    return view != nullptr ? *view : RectUtility::RectOf(*this);
}

ScrollRect::Extent ScrollRect::ViewExtent() const {
    const Rect r = viewRect().rect();
    return {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMax())};
}

ScrollRect::Extent ScrollRect::ContentExtent() const {
    const RectTransform* rect = content.Get();
    if (rect == nullptr) {
        // Without content the two extents are equal, so nothing is hidden and no correction
        // arises.
        return ViewExtent();
    }
    const RectTransform& view = viewRect();
    Extent extent{Vector2(std::numeric_limits<float>::max(), std::numeric_limits<float>::max()),
                  Vector2(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest())};
    for (const Vector3& corner : rect->GetWorldCorners()) {
        const Vector3 local = view.InverseTransformPoint(corner);
        extent.min = Vector2::Min(extent.min, Vector2(local.x, local.y));
        extent.max = Vector2::Max(extent.max, Vector2(local.x, local.y));
    }
    const Extent viewExtent = ViewExtent();
    for (int axis = 0; axis < 2; ++axis) {
        // Content smaller than the view is padded to the view's size, with the pivot deciding
        // where the padding goes. Content of 60 in a view of 100 with pivot 1 has an excess of 40,
        // all added at the minimum side, so it rests against the maximum edge.
        const float excess = At(viewExtent.size(), axis) - At(extent.size(), axis);
        if (excess > 0.0f) {
            const float shift = excess * At(rect->pivot(), axis);
            At(extent.min, axis) -= shift;
            At(extent.max, axis) += excess - shift;
        }
    }
    return extent;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Extent contentExtent = ContentExtent();
    const Extent viewExtent = ViewExtent();
    const float hidden = At(contentExtent.size(), axis) - At(viewExtent.size(), axis);
    // With nothing to scroll the division is meaningless, so the answer is just one end or the
    // other.
    if (hidden <= 0.0f) {
        return At(viewExtent.min, axis) > At(contentExtent.min, axis) ? 1.0f : 0.0f;
    }
    // With a view of 0..100 and content of -50..250, 200 is hidden and the position is 50 / 200 =
    // 0.25.
    return (At(viewExtent.min, axis) - At(contentExtent.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return;
    }
    const Extent contentExtent = ContentExtent();
    const Extent viewExtent = ViewExtent();
    const float hidden = At(contentExtent.size(), axis) - At(viewExtent.size(), axis);
    // Inverts NormalizedPosition: 0.25 of 200 hidden puts the content's minimum 50 below the
    // view's.
    const float contentMin = At(viewExtent.min, axis) - value * hidden;
    Vector2 anchored = rect->anchoredPosition();
    const float target = At(anchored, axis) + contentMin - At(contentExtent.min, axis);
    // Differences up to 0.01 are ignored, leaving the velocity alone. A real jump stops the glide
    // on that axis.
    if (std::fabs(At(anchored, axis) - target) > 0.01f) {
        At(anchored, axis) = target;
        rect->SetAnchoredPosition(anchored);
        At(velocity_, axis) = 0.0f;
    }
}

// Returns the correction that brings the content back to its bounds after moving by `delta`, or
// zero if none is due. For a view of 0..100 and content of 0..300, a delta of 20 puts the minimum
// at 20 and gives -20. ContentExtent pads short content to the view's size, so one edge per axis
// is enough to correct.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Extent contentExtent = ContentExtent();
    const Extent viewExtent = ViewExtent();
    const Vector2 min = contentExtent.min + delta;
    const Vector2 max = contentExtent.max + delta;
    if (horizontal) {
        if (min.x > viewExtent.min.x) {
            offset.x = viewExtent.min.x - min.x;
        } else if (max.x < viewExtent.max.x) {
            offset.x = viewExtent.max.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < viewExtent.max.y) {
            offset.y = viewExtent.max.y - max.y;
        } else if (min.y > viewExtent.min.y) {
            offset.y = viewExtent.min.y - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return;
    }
    const Vector2 current = rect->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position.x != current.x || position.y != current.y) {
        rect->SetAnchoredPosition(position);
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops a glide at once, even if no drag follows.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return;
    }
    // A failed conversion leaves its output untouched, so the start falls back to zero.
    pointerStartLocalCursor_ = Vector2::zero();
    // The view's space is used because it stays put while the content moves under the pointer.
    RectUtility::ScreenPointToLocalPoint(viewRect(), eventData.position, Canvas::EventCameraOf(*this),
                                         pointerStartLocalCursor_);
    contentStartPosition_ = rect->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* rect = content.Get();
    Vector2 cursor;
    if (!dragging_ || rect == nullptr ||
        !RectUtility::ScreenPointToLocalPoint(viewRect(), eventData.position, Canvas::EventCameraOf(*this), cursor)) {
        return;
    }
    // Computed from the drag's start rather than from the last event, so corrections applied on
    // the way do not build up.
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    // The extents describe where the content is now, so the wanted position has to be passed as a
    // difference from the current one.
    const Vector2 offset = CalculateOffset(position - rect->anchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewExtent().size();
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0.0f) {
                // Adding the offset put the content exactly at its edge, and this lets it past
                // again by a damped amount. Pulled 100 too far in a view of 100, the offset is
                // -100, RubberDelta gives about -35.5, and the content ends 35.5 beyond the edge.
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* rect = content.Get();
    if (rect == nullptr) {
        return;
    }
    // Unscaled time keeps scrolling alive when the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && dt > 0.0f && (!(offset == Vector2::zero()) || !(velocity_ == Vector2::zero()))) {
        const Vector2 current = rect->anchoredPosition();
        Vector2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            // Outside its bounds the spring replaces inertia on this axis. `speed` carries the
            // spring's velocity from frame to frame, and small values snap to zero so that the
            // motion ends.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity_, axis);
                At(position, axis) = Mathf::SmoothDamp(At(current, axis), At(current, axis) + At(offset, axis), speed,
                                                       elasticity, std::numeric_limits<float>::infinity(), dt);
                At(velocity_, axis) = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate. At 0.25, two frames of half a second each multiply by 0.5.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1.0f) {
                    At(velocity_, axis) = 0.0f;
                }
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0.0f;
            }
        }
        // Inertia may have carried the content past its edge, so the step is cut back before it is
        // applied.
        if (movementType == MovementType::Clamped) {
            position = position + CalculateOffset(position - current);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        // Needs `prevPosition_` from the previous frame, so this must run before it is refreshed
        // below.
        const Vector2 moved = (rect->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths out uneven pointer movement. With a dt of 0.02, the velocity goes a
        // fifth of the way to the latest measurement.
        velocity_ = Vector2::Lerp(velocity_, moved, dt * 10.0f);
    }
    prevPosition_ = rect->anchoredPosition();
    const Vector2 normalized = normalizedPosition();
    // Comparing with the last reported value also catches moves made by other code or by layout.
    // The new value is stored before the call, so it is already current if a listener scrolls
    // again.
    if (!(normalized == prevNormalized_)) {
        prevNormalized_ = normalized;
        onValueChanged.Invoke(normalized);
    }
}

// Takes the current state as the baseline, so changes made while disabled count neither as
// velocity nor as a scroll to report.
void ScrollRect::OnEnable() {
    if (const RectTransform* rect = content.Get()) {
        prevPosition_ = rect->anchoredPosition();
    }
    prevNormalized_ = normalizedPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

}  // namespace Engine
