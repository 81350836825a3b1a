#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A transform laid out against its parent's rectangle: anchors (fractions of the parent rectangle), a pivot (fraction
// of its own), an anchored position (pivot offset from the anchor reference point) and a size delta (size beyond the
// anchors' span). The local position follows from these and the parent's rectangle.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& anchor);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& size);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& offset);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const { return rect_; }
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

protected:
    // Called after this rectangle's size or place changed (layout systems listen here).
    virtual void OnRectChanged() {}

private:
    friend class Transform;
    friend class GameObject;
    void OnParentChanged(bool keptWorldPose) override;
    void OnLocalPositionSet() override;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Re-derives the rectangle and the local position from the layout values, then does so for the child rectangles.
    void Refresh();
    // The rectangle follows the anchors, pivot and size delta and the parent's rectangle; every change of any of them
    // passes through Refresh or OnLocalPositionSet, which keep it current.
    void UpdateRect();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
};

}  // namespace Engine
