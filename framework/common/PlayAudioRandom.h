#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Kelvane::Common {

// Plays one clip picked uniformly at random over whatever its audio source plays; with `playOneTime` only the
// first time. With `playOnEnable` it plays once at initialisation.
class PlayAudioRandom : public Core::BaseMono {
public:
    Engine::Handle<Engine::AudioSource> audioSource;
    std::vector<Engine::AudioClip*> audioClips;
    bool playOneTime = false;
    bool playOnEnable = false;

    void Initialize() override;
    // Nothing when it already played with `playOneTime`, or when it has no clips.
    void PlayOneShot();

private:
    bool played = false;
};

}  // namespace Kelvane::Common
