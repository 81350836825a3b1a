#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace Engine {

// Plays sound on the audio device: its clip (looping or not) and any number of one-shot clips over it. Disabling
// it stops everything it plays; enabling it starts its clip when `playOnAwake` is set.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    AudioClip* clip() const { return clip_.Get(); }
    void SetClip(AudioClip* clip) { clip_ = Handle<AudioClip>(clip); }
    float volume() const { return volume_; }
    // Also changes what is playing.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (a playing clip restarts).
    void Play();
    void Stop();
    // Plays a clip once over whatever is playing, at the source's volume times `volumeScale`.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    // The source's own clip is playing.
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        int voice;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();

    Handle<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    int voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
