/*
 * Stands in for real output by keeping two lists: events, a log of requests, and voices, what
 * would be sounding now. No timer ends a voice; Find compares its start and length with the
 * unscaled clock whenever it is asked. Play clears out ended voices before adding one.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace Engine {

int NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    const int id = nextVoice_++;
    const float now = Time::unscaledTime();
    std::erase_if(voices_, [&](const Voice& voice) { return !voice.loop && now >= voice.start + voice.length; });
    voices_.push_back({id, clip.name(), now, clip.length(), loop});
    events_.push_back({Action::Play, id, clip.name(), volume, loop, now});
    return id;
}

// A voice that has played to its end is gone.
const NullAudioDevice::Voice* NullAudioDevice::Find(int voice) const {
    for (const Voice& entry : voices_) {
        if (entry.id != voice)
            continue;
        // A voice started at 10 with length 2 still counts at 11.9 and is gone at 12.
        return entry.loop || Time::unscaledTime() < entry.start + entry.length ? &entry : nullptr;
    }
    return nullptr;
}

void NullAudioDevice::Stop(int voice) {
    const Voice* entry = Find(voice);
    if (!entry)
        return;
    // Recorded before the erase, because entry points into voices_.
    events_.push_back({Action::Stop, voice, entry->clip, 0.0f, entry->loop, Time::unscaledTime()});
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::StopAll() {
    // Works on a copy, since Stop erases from voices_ during the loop. Voices that already ended
    // get no Stop event and are removed by the final clear.
    const std::vector<Voice> voices = voices_;
    for (const Voice& voice : voices)
        Stop(voice.id);
    voices_.clear();
}

void NullAudioDevice::SetVolume(int voice, float volume) {
    const Voice* entry = Find(voice);
    if (!entry)
        return;
    events_.push_back({Action::Volume, voice, entry->clip, volume, entry->loop, Time::unscaledTime()});
}

bool NullAudioDevice::IsPlaying(int voice) const {
    return Find(voice) != nullptr;
}

int NullAudioDevice::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const Event& event) {
        return event.action == Action::Play && event.clip == clip;
    }));
}

}  // namespace Engine
