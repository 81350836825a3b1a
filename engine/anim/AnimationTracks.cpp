/*
 * Plays skeleton animations on numbered tracks. Setting or adding an animation creates a
 * TrackEntry, Update advances the entries, reports events and completions and moves on to queued
 * ones, and Apply poses the skeleton from the times Update left. Listeners may change the tracks
 * while Update runs, so removed entries stay in retired_ until the outermost Update ends, and an
 * entry is checked to be still current after its listeners have run.
 */
#include "engine/anim/AnimationTracks.h"

#include <cmath>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAsset.h"
#include "engine/core/Log.h"

namespace Engine {

// Converts the running track time into a time inside the animation. With duration 2 and track time
// 5, a looping entry is at 1 and any other entry stays at 2.
float TrackEntry::AnimationTime() const {
    const float duration = animation_->duration;
    if (!loop)
        return trackTime < duration ? trackTime : duration;
    // fmod with a zero divisor would give NaN.
    if (duration <= 0.0f)
        return 0.0f;
    return std::fmod(trackTime, duration);
}

// Only a pointer is kept, so the asset must outlive this object.
AnimationTracks::AnimationTracks(const SkeletonAsset& data) : data_(&data) {}

AnimationTracks::~AnimationTracks() = default;

// Callers must rule out negative tracks first, since the cast would turn them into huge indexes.
// Growing the vector invalidates references returned earlier.
std::unique_ptr<TrackEntry>& AnimationTracks::Slot(int track) {
    if (static_cast<size_t>(track) >= tracks_.size())
        tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

// Comparing addresses is reliable during an update because a removed entry stays allocated, so a
// new entry cannot take over its address.
bool AnimationTracks::IsCurrent(const TrackEntry& entry) const {
    return GetCurrent(entry.trackIndex_) == &entry;
}

// Outside an update the entry is freed here, when the parameter goes out of scope. Entries queued
// behind it are owned through next_ and share its fate.
void AnimationTracks::Retire(std::unique_ptr<TrackEntry> entry) {
    if (entry && updating_ > 0)
        retired_.push_back(std::move(entry));
}

TrackEntry* AnimationTracks::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletalClip* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning("Skeleton \"" + data_->name() + "\" has no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    return SetAnimation(track, *animation, loop);
}

TrackEntry* AnimationTracks::SetAnimation(int track, const SkeletalClip& animation, bool loop) {
    if (track < 0)
        return nullptr;
    std::unique_ptr<TrackEntry>& slot = Slot(track);
    // The old entry must be retired before the slot is reset: its listener may be the caller, and
    // Update still uses the entry after the listener returns.
    Retire(std::move(slot));
    slot.reset(new TrackEntry(animation, track, loop));
    return slot.get();
}

TrackEntry* AnimationTracks::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletalClip* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning("Skeleton \"" + data_->name() + "\" has no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    TrackEntry* last = GetCurrent(track);
    // Nothing precedes the new entry here, so the delay is dropped. A negative track also ends up
    // here and gets null from SetAnimation.
    if (!last)
        return SetAnimation(track, *animation, loop);
    while (last->next_)
        last = last->next_.get();
    last->next_.reset(new TrackEntry(*animation, track, loop));
    last->next_->delay = delay;
    return last->next_.get();
}

// The emptied slot remains, so trackCount() does not shrink.
void AnimationTracks::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size())
        return;
    Retire(std::move(tracks_[static_cast<size_t>(track)]));
    tracks_[static_cast<size_t>(track)].reset();
}

void AnimationTracks::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationTracks::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size())
        return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

// Both listener lists run even if the first one removes the entry, which is still alive in
// retired_.
bool AnimationTracks::Complete(TrackEntry& entry) {
    entry.onComplete.Invoke(entry);
    onComplete.Invoke(entry);
    return IsCurrent(entry);
}

bool AnimationTracks::Report(TrackEntry& entry, float from, float to) {
    const SkeletalClip& animation = *entry.animation_;
    const float duration = animation.duration;
    const bool first = !entry.advanced_;
    entry.advanced_ = true;
    const auto fire = [&](const SkeletonEvent& event) {
        entry.onEvent.Invoke(entry, event);
        onEvent.Invoke(entry, event);
        return IsCurrent(entry);
    };

    // Without a duration there are no loops to divide by. A non-looping entry completes once, on
    // its first update; a looping one also completes on each later update that moves its time
    // forward.
    if (duration <= 0.0f) {
        // An empty animation ends as soon as it is updated (every update, when it loops).
        if (!first && (!entry.loop || to <= from))
            return true;
        for (const SkeletonEvent& event : animation.events) {
            if (!fire(event))
                return false;
        }
        return Complete(entry);
    }
    // The end was already passed by an earlier step, so a non-looping entry does not complete
    // again.
    if (!entry.loop && from >= duration)
        return true;

    // Event occurrences lie at k·duration + event time for every loop k; those in (from, to] fire (from included on
    // the entry's first update, so an event at 0 fires at the start). A loop boundary completes when it is passed.
    // An update that passes several boundaries (a long frame, a short loop) reports only the last one, with the events
    // of the loop before it and after it.
    const double d = duration;
    double firstLoop = std::floor(from / d);
    const double lastLoop = entry.loop ? std::floor(to / d) : 0.0;
    double start = from;
    // With duration 2, going from 3 to 9 spans loops 1 to 4. The start moves to 6, so only events
    // after 6 and the boundary at 8 are reported.
    if (lastLoop - firstLoop > 1.0) {
        firstLoop = lastLoop - 1.0;
        start = firstLoop * d;
    }
    const int later = lastLoop > firstLoop ? 1 : 0;  // loops after the first one, counted exactly
    for (int i = 0; i <= later; ++i) {
        const double base = (firstLoop + i) * d;
        // Stopping at the first event beyond the range relies on the events being sorted by time.
        for (const SkeletonEvent& event : animation.events) {
            const double at = base + event.time;
            if (at > to)
                break;
            if ((at > start || (first && at >= start)) && !fire(event))
                return false;
        }
        const double boundary = base + d;
        if (boundary > to)
            break;
        if (boundary > start && !Complete(entry))
            return false;
    }
    return true;
}

void AnimationTracks::Update(float delta) {
    // A counter rather than a flag, because a listener may call Update again and the inner call
    // must not free entries the outer one still uses.
    ++updating_;
    // The size is read again on each pass, so a track that a listener adds is also advanced in
    // this update.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* entry = tracks_[i].get();
        float remaining = delta;
        while (entry) {
            const float from = entry->trackTime;
            const float step = remaining * entry->timeScale;
            float to = from + step;
            float leftover = 0.0f;
            bool switching = false;
            if (entry->next_) {
                float due = entry->animation_->duration + entry->next_->delay;
                // The due time may already have passed, through a negative delay or an entry
                // queued late; the switch then happens now, without moving time back.
                if (due < from)
                    due = from;
                // For example, with 0.5 seconds remaining at time scale 2, from 1.5 and due 2, the
                // time would reach 2.5; half of the step lies past the switch, so 0.25 seconds
                // carry over.
                if (to >= due) {
                    switching = true;
                    // The part of this update's time that lies after the switch goes to the next entry.
                    leftover = step > 0.0f ? remaining * (to - due) / step : remaining;
                    to = due;
                }
            }
            // Stored before reporting, so listeners see the new time.
            entry->trackTime = to;
            if (!Report(*entry, from, to) || !switching)
                break;
            // The queue is detached before the old entry is retired; otherwise it would be retired
            // along with it.
            std::unique_ptr<TrackEntry> next = std::move(entry->next_);
            Retire(std::move(tracks_[i]));
            tracks_[i] = std::move(next);
            entry = tracks_[i].get();
            remaining = leftover;
        }
    }
    if (--updating_ == 0)
        retired_.clear();
}

// Starting from the setup pose keeps the previous frame's pose from showing through on bones that
// no current animation keys.
void AnimationTracks::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    for (const auto& entry : tracks_) {
        if (entry)
            entry->animation_->Apply(skeleton, entry->AnimationTime(), entry->alpha);
    }
}

}  // namespace Engine
