#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace Engine {

// Tweens a value read through a getter and written through a setter. T needs T + T, T - T and T * float.
// The start value is read when the tween starts (after its delay), so a tween started from another one's
// result continues from there.
template <class T>
class ValueTween final : public TweenOptions<ValueTween<T>> {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, const T& end, float duration)
        : TweenOptions<ValueTween<T>>(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // The end value is added to the start value instead of replacing it.
    ValueTween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }
    // Plays from the end value to the current one: the end value is shown at once. Call after SetRelative.
    ValueTween& From() { return FromValue(end_); }
    // Plays from `start` to the current value: `start` is shown at once. Call after SetRelative.
    ValueTween& From(const T& start) { return FromValue(start); }

private:
    ValueTween& FromValue(T start) {
        const T current = getter_();
        start_ = relative_ ? current + start : start;
        end_ = current;
        relative_ = false;
        fromSet_ = true;
        setter_(start_);
        return *this;
    }

    void Begin() override {
        if (!fromSet_)
            start_ = getter_();
        if (relative_)
            end_ = start_ + end_;
        relative_ = false;
        change_ = end_ - start_;
    }

    void ApplyEased(float eased, int loop) override {
        const float laps = this->loopMode_ == LoopMode::Incremental ? static_cast<float>(loop) : 0.0f;
        setter_(start_ + change_ * (laps + eased));
    }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    T change_{};
    bool relative_ = false;
    bool fromSet_ = false;
};

}  // namespace Engine
