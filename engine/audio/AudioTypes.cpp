/*
 * Describes the audio classes to the reflection registry, each under a fixed name and with its
 * base class. AudioClip exposes its file path as a bare field, while AudioSource goes through
 * getters and setters.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterAudioTypes(Registry& registry) {
    // The field is private; AudioClip names this function a friend for that reason.
    registry.Class<AudioClip, Asset>("Engine::AudioClip").Field("file", &AudioClip::file_);
    // Values set through the properties get the setters' rules: a volume of 2 is clamped to 1. The
    // cast picks the PlayOneShot overload without a scale.
    registry.Class<AudioSource, Behaviour>("Engine::AudioSource")
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("SetMute", &AudioSource::SetMute)
        .Method("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot));
    registry.Class<AudioListener, Behaviour>("Engine::AudioListener");
}

}  // namespace Engine
