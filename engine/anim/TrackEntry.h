#pragma once

#include <memory>

#include "engine/anim/SkeletalClip.h"
#include "engine/core/Action.h"

namespace Engine {

// One animation playing (or queued) on a track. Valid while it is its track's current or queued entry; during the
// callbacks of an update it stays valid until that update returns.
class TrackEntry {
public:
    const SkeletalClip& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }

    bool loop = false;
    // Seconds since the entry started, already multiplied by its time scale; keeps growing after a non-looping
    // animation has ended.
    float trackTime = 0.0f;
    float timeScale = 1.0f;
    // Blend weight over the pose of the tracks below (1: this animation's pose).
    float alpha = 1.0f;
    // For a queued entry: when it starts, in seconds after the end of the entry before it (negative: before the end).
    float delay = 0.0f;

    // The time within the animation that the pose is taken at: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    // True once the track time has reached the animation's duration.
    bool IsComplete() const { return trackTime >= animation_->duration; }

    // Reached the end of the animation (every loop, for a looping entry).
    Action<TrackEntry&> onComplete;
    // Passed one of the animation's events.
    Action<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    friend class AnimationTracks;
    TrackEntry(const SkeletalClip& animation, int trackIndex, bool loop_)
        : loop(loop_), animation_(&animation), trackIndex_(trackIndex) {}

    const SkeletalClip* animation_;
    int trackIndex_;
    std::unique_ptr<TrackEntry> next_;
    bool advanced_ = false;
};

}  // namespace Engine
