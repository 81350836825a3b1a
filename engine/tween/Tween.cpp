/*
 * Moves a tween's playhead through its delay and loops and fires its callbacks on the way. A
 * top-level tween is stepped by Update, a sequenced one is placed by MoveTo; forward movement goes
 * through Advance, backward movement through Rewind, and Render turns the playhead into an eased
 * value for ApplyEased. Callbacks may kill the tween or a sequence holding it, so killed flags are
 * checked again before playback goes on. A kill only sets a flag and marks the manager's list
 * dirty; the object is deleted later, when that list is compacted.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Tweens.h"

namespace Engine {

// A negative or NaN duration becomes 0, because std::max returns its first argument when the
// comparison fails.
Tween::Tween(float duration) : duration_(std::max(0.0f, duration)), slot_(Tweens::AcquireSlot(this)) {}

Tween::~Tween() {
    Tweens::ReleaseSlot(slot_);
}

void Tween::Kill(bool complete) {
    if (killed_ || parent_)
        return;
    // Its own callbacks may kill other tweens; this one must outlive them.
    const Tweens::WalkScope walk;
    if (complete) {
        Complete();
    } else {
        // Callbacks of a tween whose objects are gone would reach freed state.
        KillNow(ObjectsAlive());
    }
}

void Tween::Complete() {
    if (killed_ || parent_)
        return;
    const Tweens::WalkScope walk;
    if (!ObjectsAlive()) {
        KillNow(false);
        return;
    }
    // Begin must capture the start values before an end state can be shown, even when the delay
    // has not passed yet.
    if (!started_) {
        Start();
        if (killed_)
            return;
    }
    if (!completeFired_) {
        // A finite tween runs to its last loop's end; an endless one to the end of the loop it is in.
        Advance(infinite() ? duration_ - local_ : std::numeric_limits<float>::infinity());
        if (killed_)
            return;
        // Advance sets the flag at the last loop's end. An endless tween with a length has no last
        // loop, so its completion callback runs here.
        if (!completeFired_) {
            completeFired_ = true;
            if (onComplete_)
                onComplete_();
            if (killed_)
                return;
        }
    }
    KillNow(true);
}

void Tween::ResetPass() {
    // Rewinding leaves these marks alone, so without this reset a replayed pass would run no loop
    // or completion callbacks.
    stepsFired_ = 0;
    completeFired_ = false;
}

void Tween::Animate(const Object* object) {
    bound_ = Handle<Object>(const_cast<Object*>(object));
    hasBound_ = object != nullptr;
    AssignTarget(object);
}

void Tween::AssignTarget(const Object* target) {
    target_ = Handle<Object>(const_cast<Object*>(target));
    targetId_ = target ? target->GetInstanceID() : 0;
    // An empty handle cannot tell "never had a target" from "target destroyed"; this flag does.
    hasTarget_ = target != nullptr;
}

void Tween::Update(float delta) {
    if (!ObjectsAlive()) {
        KillNow(false);
        return;
    }
    if (!started_) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay_)
            return;
        // Time beyond the delay counts as playback: with a delay of 0.5 and two steps of 0.3, the
        // tween starts 0.1 into its first loop.
        delta = delayElapsed_ - delay_;
        Start();
        if (killed_)
            return;
    }
    Advance(delta);
    // The kill happens here and not in Advance, because a sequenced tween also runs through
    // Advance and must stay playable for later passes.
    if (completeFired_ && !killed_)
        KillNow(true);
}

void Tween::Start() {
    // Set before the callback, so that a Complete called from it does not start the tween a second
    // time.
    started_ = true;
    Begin();
    if (onStart_)
        onStart_();
}

void Tween::MoveTo(float to) {
    // A sequenced tween whose objects are gone stays where it is, without callbacks; the sequence plays on.
    if (!ObjectsAlive())
        return;
    if (to < 0.0f) {
        if (started_)
            Rewind(0.0f);
        return;
    }
    if (!started_) {
        Start();
        if (ChainKilled())
            return;
    }
    to = std::min(to, LoopsDuration());
    const float current = position();
    // An equal position also goes to Advance, which is how a tween without length, always at
    // position 0, gets to complete.
    if (to >= current) {
        Advance(to - current);
    } else {
        Rewind(to);
    }
}

void Tween::Advance(float delta) {
    if (duration_ <= 0.0f) {
        // Without length the end state shows at once; loops make no difference.
        loop_ = 0;
        local_ = 0.0f;
        Render();
        if (ChainKilled())
            return;
        if (stepsFired_ == 0) {
            stepsFired_ = 1;
            if (onStepComplete_)
                onStepComplete_();
            if (ChainKilled())
                return;
        }
        if (!completeFired_) {
            completeFired_ = true;
            if (onComplete_)
                onComplete_();
        }
        return;
    }
    while (true) {
        // The next loop begins only when time is left for it, so a playhead exactly on a boundary
        // keeps showing the finished loop's end. With duration 1, two loops and a step of 1.5,
        // loop 0 ends first and loop 1 then stands at 0.5.
        if (local_ >= duration_ && delta > 0.0f && (infinite() || loop_ + 1 < loops_)) {
            ++loop_;
            local_ = 0.0f;
            OnLoopBegin(loop_);
            if (ChainKilled())
                return;
        }
        const float room = duration_ - local_;
        if (delta >= room) {
            local_ = duration_;
            delta -= room;
        } else {
            local_ += delta;
            delta = 0.0f;
        }
        Render();
        if (ChainKilled() || local_ < duration_)
            return;
        // Loops below stepsFired_ were already reported in this pass; moving forward over them
        // again after a rewind stays silent.
        if (loop_ >= stepsFired_) {
            stepsFired_ = loop_ + 1;
            if (onStepComplete_)
                onStepComplete_();
            if (ChainKilled())
                return;
        }
        if (!infinite() && loop_ + 1 >= loops_) {
            if (!completeFired_) {
                completeFired_ = true;
                if (onComplete_)
                    onComplete_();
            }
            return;
        }
        if (delta <= 0.0f)
            return;
    }
}

void Tween::Rewind(float to) {
    if (duration_ <= 0.0f) {
        // Before the start of a tween without length: its start state.
        ApplyEased(EasedProgress(0.0f), 0);
        return;
    }
    const int last = infinite() ? std::numeric_limits<int>::max() : loops_ - 1;
    // With duration 2, position 5 falls in loop 2 at 1 second. The cap keeps rounding from
    // yielding a loop past the last one.
    const int loop = std::min(static_cast<int>(std::floor(to / duration_)), last);
    loop_ = loop;
    local_ = std::clamp(to - static_cast<float>(loop) * duration_, 0.0f, duration_);
    Render();
}

void Tween::Render() {
    const float u = duration_ > 0.0f ? local_ / duration_ : 1.0f;
    // Odd loops mirror the progress before easing, so 0.25 becomes 0.75 and the loop retraces the
    // same curve.
    const bool backward = loopMode_ == LoopMode::Yoyo && loop_ % 2 == 1;
    ApplyEased(EasedProgress(backward ? 1.0f - u : u), loop_);
    if (onUpdate_)
        onUpdate_();
}

float Tween::EasedProgress(float progress) const {
    return curve_ ? curve_->Evaluate(progress) : EvaluateEase(ease_, progress);
}

float Tween::LoopsDuration() const {
    if (infinite())
        return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

bool Tween::ObjectsAlive() const {
    return (!hasTarget_ || target_.Get() != nullptr) && (!hasBound_ || bound_.Get() != nullptr);
}

bool Tween::ChainKilled() const {
    for (const Tween* tween = this; tween; tween = tween->parent_) {
        if (tween->killed_)
            return true;
    }
    return false;
}

void Tween::KillNow(bool runCallbacks) {
    // Set before the kill callback, so a Kill or Complete called from it returns at once.
    killed_ = true;
    Tweens::MarkDirty();
    if (runCallbacks && onKill_)
        onKill_();
}

TweenHandle::TweenHandle(const Tween& tween) : slot_(tween.slot_), generation_(Tweens::SlotGeneration(tween.slot_)) {}

Tween* TweenHandle::Get() const {
    return Tweens::ResolveSlot(slot_, generation_);
}

// A killed tween still resolves until compaction deletes it, so a non-null Get alone does not mean
// it is running.
bool TweenHandle::IsActive() const {
    const Tween* tween = Get();
    return tween && tween->IsActive();
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* tween = Get())
        tween->Kill(complete);
}

void TweenHandle::Complete() const {
    if (Tween* tween = Get())
        tween->Complete();
}

}  // namespace Engine
