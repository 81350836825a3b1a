#pragma once

namespace Engine {

class AudioClip;

// Where sound goes: SDL_mixer on the desktop, a recording device headless. Volumes run from 0 to 1.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts the clip; the returned voice id (> 0) names it until it ends. 0 when it cannot play.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // The clip is gone: stop what plays it and drop what the device keeps for it.
    virtual void ReleaseClip(int /*clipId*/) {}
};

}  // namespace Engine
