#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// Plays nothing and records every request, so headless runs and tests can see what would have sounded. A voice
// counts as playing until its clip's length has passed in real time (a looping one until it is stopped).
class NullAudioDevice final : public AudioDevice {
public:
    enum class Action { Play, Stop, Volume };
    struct Event {
        Action action;
        int voice;
        std::string clip;
        float volume;
        bool loop;
        float time;  // unscaled seconds
    };

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void StopAll() override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    const std::vector<Event>& events() const { return events_; }
    // How many Play events named the clip.
    int PlayCount(const std::string& clip) const;
    void ClearEvents() { events_.clear(); }

private:
    struct Voice {
        int id;
        std::string clip;
        float start;
        float length;
        bool loop;
    };
    const Voice* Find(int voice) const;

    std::vector<Event> events_;
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace Engine
