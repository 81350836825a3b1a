/*
 * Keeps a value within its bounds and mirrors it in the anchors of the fill and handle. Value
 * changes go through Set, which clamps, stores and updates the visuals before SetValue notifies
 * listeners, so a listener already sees the new state. Pointer input runs the other way, from a
 * screen point to a fraction of the track and then into SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

// Moving a bound can change the value and so run onValueChanged: with a value of 3, a new minimum
// of 5 stores and reports 5.
void Slider::SetMinValue(float value) {
    minValue_ = value;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    SetValue(value_);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    SetValue(value_);
}

float Slider::Clamp(float value) const {
    // std::clamp needs its low bound first, so ordering the two lets a range run backwards, such
    // as 10 to 0.
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(value) : value;
}

bool Slider::Set(float value) {
    const float clamped = Clamp(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float value) {
    if (Set(value)) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero below.
    if (minValue_ == maxValue_) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue_ + (maxValue_ - minValue_) * value);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable()) {
        SetFromPointer(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        SetFromPointer(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

RectTransform::Axis Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
               ? RectTransform::Axis::Horizontal
               : RectTransform::Axis::Vertical;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const bool horizontal = axis() == RectTransform::Axis::Horizontal;
    const float n = normalizedValue();
    // Takes the vector by value, so the caller's corner stays as it was and the cross axis keeps
    // its 0 or 1.
    const auto along = [&](Vector2 v, float value) {
        (horizontal ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = Vector2::zero();
        Vector2 max = Vector2::one();
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (reversed()) {
            min = along(min, 1.0f - n);
        } else {
            max = along(max, n);
        }
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors share this coordinate, so the handle has no anchor span along the track.
        const float at = reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(along(Vector2::zero(), at));
        handle->SetAnchorMax(along(Vector2::one(), at));
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // The anchors are fractions of the parent, so the pointer is measured in the parent's
    // rectangle, the handle's by preference.
    RectTransform* track = handleRect.Get() != nullptr ? handleRect.Get() : fillRect.Get();
    auto* container = track != nullptr ? dynamic_cast<RectTransform*>(track->parent()) : nullptr;
    if (container == nullptr) {
        return;
    }
    Vector2 local;
    if (!RectUtility::ScreenPointToLocalPoint(*container, eventData.position, Canvas::EventCameraOf(*this), local)) {
        return;
    }
    const Rect r = container->rect();
    const bool horizontal = axis() == RectTransform::Axis::Horizontal;
    const float size = horizontal ? r.width : r.height;
    if (size <= 0.0f) {
        return;
    }
    // With r.x at -100 and a width of 200, a local x of -50 gives 0.25, or 0.75 once reversed.
    // Clamping holds the value at an end when the pointer goes past it.
    const float n = std::clamp((horizontal ? local.x - r.x : local.y - r.y) / size, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

}  // namespace Engine
