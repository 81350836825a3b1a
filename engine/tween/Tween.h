#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Sequence;
class TweenHandle;

// How a tween with more than one loop plays its later loops.
enum class LoopMode {
    Restart,      // every loop plays from the start again
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop continues from where the previous one ended
};

// Which update advances a tween: the engine's frame loop (Tweens::Update) or the caller (Tweens::ManualUpdate).
enum class UpdateMode { Normal, Manual };

// A running animation: a timeline of one or more loops of `duration` seconds after a delay. Tweens are created and
// owned by Tweens (or by the sequence they were added to); callers keep a reference only while configuring, and a
// TweenHandle across frames. A tween is killed when it completes, when it is killed by handle, target or id, and
// silently (no callbacks) when its target object or the object it animates is destroyed.
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    bool IsActive() const { return !killed_; }
    // Length of one loop (of a sequence: its timeline).
    float duration() const { return duration_; }

    // Stops the tween where it is; with `complete` it first jumps to its end and runs its completion callbacks.
    // A tween inside a sequence is stopped only through its sequence.
    void Kill(bool complete = false);
    // Jumps to the end (for infinite loops: the end of the current loop), runs the completion callbacks and kills.
    void Complete();

protected:
    explicit Tween(float duration);

    // Captures start values when the tween starts (after its delay).
    virtual void Begin() {}
    // Shows the state at eased progress `eased` of loop `loop`.
    virtual void ApplyEased(float eased, int loop) = 0;
    // A new loop begins (restart loops of sequences rewind their children here).
    virtual void OnLoopBegin(int /*loop*/) {}
    // Called when the enclosing sequence begins a new pass: loop and completion callbacks may run again.
    virtual void ResetPass();

    // The object whose values the tween writes, and its default target: once it is destroyed nothing is written and
    // a running tween is killed.
    void Animate(const Object* object);
    void AssignTarget(const Object* target);

    Ease ease_ = kDefaultEase;
    std::unique_ptr<AnimationCurve> curve_;
    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopMode loopMode_ = LoopMode::Restart;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool ignoreTimeScale_ = false;

    Handle<Object> target_;
    int targetId_ = 0;
    bool hasTarget_ = false;
    Handle<Object> bound_;
    bool hasBound_ = false;
    std::string stringId_;
    int intId_ = 0;
    bool hasIntId_ = false;

    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onStepComplete_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;

private:
    friend class Sequence;
    friend class Tweens;
    friend class TweenHandle;

    // Top-level frame step: delay, start, advance, kill when complete.
    void Update(float delta);
    void Start();
    // Moves the playhead of a sequenced tween to `to` seconds after its delay (negative: before its start).
    // Forward moves run the loop and completion callbacks of boundaries not yet reached in this pass; backward moves
    // only show the state.
    void MoveTo(float to);
    void Advance(float delta);
    void Rewind(float to);
    void Render();
    float EasedProgress(float progress) const;
    float LoopsDuration() const;
    float position() const { return static_cast<float>(loop_) * duration_ + local_; }
    bool infinite() const { return loops_ < 0; }
    bool ObjectsAlive() const;
    // True when this tween or a sequence holding it has been killed.
    bool ChainKilled() const;
    void KillNow(bool runCallbacks);

    Sequence* parent_ = nullptr;
    uint32_t slot_ = 0;
    bool started_ = false;
    bool killed_ = false;
    bool completeFired_ = false;
    float delayElapsed_ = 0.0f;
    int loop_ = 0;
    float local_ = 0.0f;
    int stepsFired_ = 0;
};

// The chainable options of every tween kind; `Self` is the concrete tween type.
template <class Self>
class TweenOptions : public Tween {
public:
    Self& SetEase(Ease ease) {
        ease_ = ease;
        curve_.reset();
        return self();
    }
    // An authored curve as the ease: evaluated at the linear progress in [0, 1].
    Self& SetEase(const AnimationCurve& curve) {
        curve_ = std::make_unique<AnimationCurve>(curve);
        return self();
    }
    Self& SetDelay(float seconds) {
        delay_ = seconds;
        return self();
    }
    // `count` loops (-1: forever; 0 and 1 both play once).
    Self& SetLoops(int count, LoopMode mode = LoopMode::Restart) {
        loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
        loopMode_ = mode;
        return self();
    }
    // Normal tweens advance with the frame loop, manual ones with Tweens::ManualUpdate; either takes the unscaled
    // frame time when it ignores the time scale.
    Self& SetUpdateMode(UpdateMode mode, bool ignoreTimeScale = false) {
        updateMode_ = mode;
        ignoreTimeScale_ = ignoreTimeScale;
        return self();
    }
    Self& SetTarget(const Object* target) {
        AssignTarget(target);
        return self();
    }
    Self& SetId(std::string id) {
        stringId_ = std::move(id);
        return self();
    }
    Self& SetId(int id) {
        intId_ = id;
        hasIntId_ = true;
        return self();
    }
    Self& OnStarted(std::function<void()> callback) {
        onStart_ = std::move(callback);
        return self();
    }
    Self& OnUpdated(std::function<void()> callback) {
        onUpdate_ = std::move(callback);
        return self();
    }
    Self& OnLoopCompleted(std::function<void()> callback) {
        onStepComplete_ = std::move(callback);
        return self();
    }
    Self& OnCompleted(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return self();
    }
    Self& OnKilled(std::function<void()> callback) {
        onKill_ = std::move(callback);
        return self();
    }

protected:
    using Tween::Tween;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A weak reference to a tween across frames: empty once the tween is killed and removed.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(const Tween& tween);

    Tween* Get() const;
    bool IsActive() const;
    void Kill(bool complete = false) const;
    void Complete() const;

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace Engine
