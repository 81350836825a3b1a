#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "engine/core/Action.h"

namespace Engine {

class Skeleton;
class SkeletonAsset;

// The animations playing on a skeleton, one current entry per track plus entries queued after it. Tracks are
// applied in index order, each over the pose of those below by its entry's alpha; a higher track therefore
// overrides the bones it keys. Changing animation takes effect at once (no cross-fade).
class AnimationTracks {
public:
    explicit AnimationTracks(const SkeletonAsset& data);
    ~AnimationTracks();
    AnimationTracks(const AnimationTracks&) = delete;
    AnimationTracks& operator=(const AnimationTracks&) = delete;

    const SkeletonAsset& data() const { return *data_; }

    // Starts the animation on the track at once, replacing the current entry and anything queued. An unknown name
    // is logged and changes nothing (null).
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const SkeletalClip& animation, bool loop);
    // Queues the animation after the track's last entry; it starts `delay` seconds after that entry's end. On an empty
    // track it starts at once. An unknown name is logged and changes nothing (null).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);

    // Removes the track's current and queued entries. No callbacks run.
    void ClearTrack(int track);
    void ClearTracks();

    // The track's current entry, null when it plays nothing.
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by `delta` seconds (each entry scaled by its own time scale), starts queued entries when
    // they are due and reports the events and completions passed, in time order: each entry's own listeners first,
    // then those below. An event fires once each time playback passes its time, including at time 0 of a start.
    void Update(float delta);

    // Poses the skeleton: bones back to the setup pose, then every track's current animation in index order.
    void Apply(Skeleton& skeleton) const;

    Action<TrackEntry&> onComplete;
    Action<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    std::unique_ptr<TrackEntry>& Slot(int track);
    bool IsCurrent(const TrackEntry& entry) const;
    // Reports what lies between the two track times; false when a listener removed the entry from its track.
    bool Report(TrackEntry& entry, float from, float to);
    bool Complete(TrackEntry& entry);
    void Retire(std::unique_ptr<TrackEntry> entry);

    const SkeletonAsset* data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    // Entries removed while an update runs; freed when it returns.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    int updating_ = 0;
};

}  // namespace Engine
