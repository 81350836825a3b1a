/*
 * Drives voices on the current audio device for one component: a main voice for its own clip and a
 * list of one-shot voices. It keeps only the voice ids the device returned, with 0 meaning no main
 * voice, and asks the device whether they still sound. Volume and mute changes are pushed to every
 * voice held, and disabling stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace Engine {

// The voice id and the one-shots are left out on purpose: a copy starts silent and cannot stop or
// change the original's voices.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      mute_(other.mute_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioDevice& device = Audio::device();
    if (voice_)
        device.SetVolume(voice_, Effective(1.0f));
    // Each shot keeps its own scale, so its volume can be worked out anew: source volume 0.5 and
    // scale 0.4 give 0.2, muting gives 0, and unmuting brings back 0.2.
    for (const OneShot& shot : oneShots_)
        device.SetVolume(shot.voice, Effective(shot.scale));
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '" + name() + "': cannot play while disabled");
        return;
    }
    AudioDevice& device = Audio::device();
    // The old voice has to stop before its id is overwritten, or nothing here could stop it later.
    if (voice_)
        device.Stop(voice_);
    voice_ = 0;
    if (AudioClip* sound = clip())
        voice_ = device.Play(*sound, Effective(1.0f), loop_);
}

void AudioSource::Stop() {
    if (voice_)
        Audio::device().Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(AudioClip* sound, float volumeScale) {
    if (!sound)
        return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '" + name() + "': cannot play while disabled");
        return;
    }
    AudioDevice& device = Audio::device();
    // Ended shots are dropped here, which keeps the list from growing with each shot played.
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
    const int voice = device.Play(*sound, Effective(volumeScale), false);
    if (voice)
        oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::isPlaying() const {
    return voice_ && Audio::device().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip())
        Play();
}

void AudioSource::OnDisable() {
    AudioDevice& device = Audio::device();
    Stop();
    for (const OneShot& shot : oneShots_)
        device.Stop(shot.voice);
    oneShots_.clear();
}

}  // namespace Engine
