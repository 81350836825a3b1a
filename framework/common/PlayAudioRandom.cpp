/*
 * Picks a random clip and plays it as a one-shot, on request or at initialisation.
 */
#include "framework/common/PlayAudioRandom.h"

#include "engine/math/Random.h"

namespace Kelvane::Common {

void PlayAudioRandom::Initialize() {
    BaseMono::Initialize();
    if (playOnEnable)
        PlayOneShot();
}

void PlayAudioRandom::PlayOneShot() {
    if ((playOneTime && played) || audioClips.empty())
        return;
    // Set before the source is looked up, so a call without a source also uses up the single play.
    played = true;
    Engine::AudioClip* clip =
        audioClips[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(audioClips.size())))];
    if (Engine::AudioSource* source = audioSource.Get())
        source->PlayOneShot(clip);
}

}  // namespace Kelvane::Common
