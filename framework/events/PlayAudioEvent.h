#pragma once

#include <unordered_map>
#include <vector>

#include "framework/events/BaseEvent.h"

namespace Engine {
class AudioClip;
}

namespace Kelvane::Events {

// The sound-effect channel. A clip raised again less than 0.1 s of game time after its last accepted raise is
// dropped, so a burst of hits plays the sound once; different clips never block each other.
class PlayAudioEvent : public BaseEvent<Engine::AudioClip*> {
public:
    static constexpr float kRepeatInterval = 0.1f;

    void Raise(Engine::AudioClip* const& clip) override;
    // Raises one of the clips, picked uniformly; an empty list raises nothing.
    void RaiseRandom(const std::vector<Engine::AudioClip*>& clips);

    void OnAfterLoad() override { lastTimePlayDict.clear(); }

    std::unordered_map<const Engine::AudioClip*, float> lastTimePlayDict;
};

}  // namespace Kelvane::Events
