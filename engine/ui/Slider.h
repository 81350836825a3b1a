#pragma once

#include "engine/content/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill rectangle stretched from one end and a handle placed at
// the value. Pressing or dragging along the track sets the value from the pointer.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    CallbackList<float> onValueChanged;

    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float value() const { return value_; }
    // Clamps (and rounds, with whole numbers) the value, moves the fill and handle, and runs onValueChanged when the
    // value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override { UpdateVisuals(); }

private:
    bool Set(float value);
    float Clamp(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);
    RectTransform::Axis axis() const;
    bool reversed() const;

    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace Engine
