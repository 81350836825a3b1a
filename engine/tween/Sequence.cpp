/*
 * Plays child tweens and callbacks on one timeline. The building methods pass through Open and
 * Adopt, then add entries and extend duration_; Begin sorts the entries, and ApplyEased moves the
 * playhead time_ and the children with it. Each entry's fired flag holds a callback to one run per
 * forward pass until ResetChildren clears it. Child tweens and callbacks can end the sequence, so
 * ChainKilled is checked after them before entries are touched again.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Engine {

// The duration starts at 0 and grows with each placed entry. Linear replaces the default ease,
// which would otherwise bend the children's own eases a second time.
Sequence::Sequence() : TweenOptions<Sequence>(0.0f) {
    ease_ = Ease::Linear;
}

// Adopt detached the children from Tweens, so the sequence owns them and deletes them here.
Sequence::~Sequence() {
    for (Entry& entry : entries_)
        delete entry.tween;
}

Sequence& Sequence::Append(Tween& tween) {
    if (Open("Append") && Adopt(tween))
        Place(duration_, tween);
    return *this;
}

// Starts with the last placed tween, not at the end: after a 1 second tween and a 2 second one are
// appended, a joined tween starts at 1. Intervals and callbacks do not change that start.
Sequence& Sequence::Join(Tween& tween) {
    if (Open("Join") && Adopt(tween))
        Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    if (Open("Insert") && Adopt(tween))
        Place(std::max(0.0f, time), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Open("AppendInterval"))
        duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Open("AppendCallback"))
        PlaceCallback(duration_, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (Open("InsertCallback"))
        PlaceCallback(std::max(0.0f, time), std::move(callback));
    return *this;
}

bool Sequence::Open(const char* operation) const {
    if (!IsActive() || started_) {
        Log::Error(std::string("Sequence::") + operation + ": the sequence has already started or was killed.");
        return false;
    }
    return true;
}

// Rejects the sequence itself and a tween that has a parent, has started or is inactive. A refused
// tween is left unchanged. Endless loops become one because Place needs a finite end.
bool Sequence::Adopt(Tween& tween) {
    if (&tween == this || tween.parent_ || tween.started_ || !tween.IsActive()) {
        Log::Error("Sequence: a tween can be added to one sequence only, before it starts.");
        return false;
    }
    Tweens::Detach(&tween);
    tween.parent_ = this;
    if (tween.loops_ < 0)
        tween.loops_ = 1;
    return true;
}

void Sequence::Place(float start, Tween& tween) {
    const float end = start + tween.delay_ + tween.LoopsDuration();
    entries_.push_back(Entry{start, end, &tween, {}, false});
    duration_ = std::max(duration_, end);
    lastStart_ = start;
}

void Sequence::PlaceCallback(float time, std::function<void()> callback) {
    entries_.push_back(Entry{time, time, nullptr, std::move(callback), false});
    duration_ = std::max(duration_, time);
}

// The callback split in ApplyEased relies on this order. The sort is stable, so entries with equal
// starts keep the order in which they were added.
void Sequence::Begin() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

void Sequence::ApplyEased(float eased, int /*loop*/) {
    const float to = eased * duration_;
    // Moving backwards runs no callbacks.
    if (to < time_) {
        MoveTweens(to);
        return;
    }
    // Callbacks split the move: each runs once the tweens placed before it have reached its time, and before the
    // tweens placed after it start.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.tween || entry.fired || entry.start > to)
            continue;
        // Only entries before the callback move, so a tween added after it with the same start has
        // to wait until it has run.
        MoveTweens(entry.start, i);
        if (ChainKilled())
            return;
        entry.fired = true;
        if (entry.callback)
            entry.callback();
        if (ChainKilled())
            return;
    }
    MoveTweens(to);
}

void Sequence::MoveTweens(float to, size_t limit) {
    const float from = time_;
    time_ = to;
    limit = std::min(limit, entries_.size());
    const auto move = [&](Entry& entry) {
        if (!entry.tween)
            return true;
        if (entry.start > std::max(from, to) || entry.end < std::min(from, to))
            return true;
        // At or past its end a tween goes to its exact end, whatever the rounding of the sums.
        const float local =
            to >= entry.end ? std::numeric_limits<float>::infinity() : to - entry.start - entry.tween->delay_;
        // The local time is negative while the child's delay is still running, or when the
        // playhead has moved back before its start.
        entry.tween->MoveTo(local);
        return !ChainKilled();
    };
    if (to >= from) {
        for (size_t i = 0; i < limit; ++i) {
            if (!move(entries_[i]))
                return;
        }
    } else {
        // Going back in reverse order lets the earliest tween write last, so when two tweens drive
        // the same property, the first one's start value remains.
        for (size_t i = limit; i-- > 0;) {
            if (!move(entries_[i]))
                return;
        }
    }
}

// In a yoyo the even loops run forwards and need fresh flags, while odd ones run back from where
// the playhead is. Other modes first rewind the children to 0, then clear the flags for the next
// pass.
void Sequence::OnLoopBegin(int loop) {
    if (loopMode_ == LoopMode::Yoyo) {
        if (loop % 2 == 0)
            ResetChildren();
        return;
    }
    MoveTweens(0.0f);
    if (ChainKilled())
        return;
    ResetChildren();
}

// ResetChildren calls this on each child, so nested sequences are reset all the way down.
void Sequence::ResetPass() {
    Tween::ResetPass();
    ResetChildren();
}

void Sequence::ResetChildren() {
    for (Entry& entry : entries_) {
        entry.fired = false;
        if (entry.tween)
            entry.tween->ResetPass();
    }
}

}  // namespace Engine
