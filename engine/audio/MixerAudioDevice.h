#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace Engine {

// Plays through SDL_mixer: each voice is one mixer channel; clips are converted to the output format on first use.
class MixerAudioDevice final : public AudioDevice {
public:
    // Null, with the reason logged, when there is no audio output.
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void StopAll() override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void ReleaseClip(int clipId) override;

private:
    struct Sound {
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    MixerAudioDevice(int frequency, uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(int voice) const;

    int frequency_;
    uint16_t format_;
    int channels_;
    std::unordered_map<int, Sound> sounds_;
    std::vector<int> channelVoices_;  // voice id on each mixer channel, 0 when free
    std::vector<int> channelClips_;
    int nextVoice_ = 1;
};

}  // namespace Engine
