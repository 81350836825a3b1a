#include "framework/events/PlayAudioEvent.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace Kelvane::Events {

void PlayAudioEvent::Raise(Engine::AudioClip* const& clip) {
    if (!clip)
        return;
    const float now = Engine::Time::time();
    // A clip heard for the first time is always accepted, even in the first 0.1 s of the run.
    auto found = lastTimePlayDict.find(clip);
    if (found != lastTimePlayDict.end() && now - found->second < kRepeatInterval)
        return;
    lastTimePlayDict[clip] = now;
    RaiseToListeners(clip);
}

void PlayAudioEvent::RaiseRandom(const std::vector<Engine::AudioClip*>& clips) {
    if (clips.empty())
        return;
    Raise(clips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace Kelvane::Events
