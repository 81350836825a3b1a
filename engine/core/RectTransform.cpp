/*
 * Keeps two descriptions of a rectangle's place in step: the layout values and the local position.
 * Layout setters store their value and call Refresh, which derives the local position; a position
 * set directly goes through OnLocalPositionSet, which derives the anchored position instead. Both
 * recompute the cached rectangle first, because child rectangles read it when they are refreshed
 * in turn.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    anchorMin_ = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    anchorMax_ = anchor;
    Refresh();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    pivot_ = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    anchoredPosition_ = position;
    Refresh();
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    sizeDelta_ = size;
    Refresh();
}

// With size delta 100, pivot 0.25 and anchored position 10 on one axis, this gives 10 - 25 = -15
// and offsetMax gives 10 + 75 = 85.
Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves one corner and leaves offsetMax as it was. Going from -15 to 5 in the example above is a
// change of 20: size delta becomes 80 and position 10 + 15 = 25, so offsetMax is still 25 + 60 =
// 85.
void RectTransform::SetOffsetMin(const Vector2& offset) {
    const Vector2 change{offset.x - offsetMin().x, offset.y - offsetMin().y};
    sizeDelta_ = {sizeDelta_.x - change.x, sizeDelta_.y - change.y};
    anchoredPosition_ = {anchoredPosition_.x + change.x * (1 - pivot_.x),
                         anchoredPosition_.y + change.y * (1 - pivot_.y)};
    Refresh();
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change{offset.x - offsetMax().x, offset.y - offsetMax().y};
    sizeDelta_ = {sizeDelta_.x + change.x, sizeDelta_.y + change.y};
    anchoredPosition_ = {anchoredPosition_.x + change.x * pivot_.x, anchoredPosition_.y + change.y * pivot_.y};
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    if (axis == Axis::Horizontal) {
        // The anchors already span part of the parent, so only the rest is stored: parent width
        // 200, anchors 0.25 and 0.75, size 160 gives 160 - 100 = 60.
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
    Refresh();
}

void RectTransform::UpdateRect() {
    const Rect parent = ParentRect();
    const float width = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float height = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    // Places the origin at the pivot: width 100 with pivot 0.25 runs from -25 to 75.
    rect_ = Rect(-pivot_.x * width, -pivot_.y * height, width, height);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

Rect RectTransform::ParentRect() const {
    if (auto* parentRect = dynamic_cast<const RectTransform*>(parent()))
        return parentRect->rect();
    // Without a rectangle as parent the anchors have no effect: the size equals the size delta and
    // the anchor reference is zero.
    return Rect(0, 0, 0, 0);
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

void RectTransform::Refresh() {
    UpdateRect();
    const Vector2 reference = AnchorReference();
    localPosition_.x = reference.x + anchoredPosition_.x;
    localPosition_.y = reference.y + anchoredPosition_.y;
    // The local position was written straight to its field, so the cached world pose has to be
    // invalidated here.
    MarkWorldDirty();
    for (Transform* child : children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child))
            childRect->Refresh();
    }
    OnRectChanged();
}

// A kept world pose makes the local position the given value; otherwise the layout values win and
// the position follows from them.
void RectTransform::OnParentChanged(bool keptWorldPose) {
    if (keptWorldPose) {
        OnLocalPositionSet();
    } else {
        Refresh();
    }
}

void RectTransform::OnLocalPositionSet() {
    UpdateRect();
    const Vector2 reference = AnchorReference();
    // The inverse of Refresh: reference 40 and local position 55 give an anchored position of 15.
    anchoredPosition_ = {localPosition_.x - reference.x, localPosition_.y - reference.y};
    for (Transform* child : children()) {
        if (auto* childRect = dynamic_cast<RectTransform*>(child))
            childRect->Refresh();
    }
    OnRectChanged();
}

}  // namespace Engine
