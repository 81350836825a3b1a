/*
 * Plays clips through SDL_mixer and maps its own voice ids to mixer channels. Play fetches the
 * clip's converted chunk, starts it on a free channel and notes voice and clip for that channel;
 * the other calls look the channel up by voice id. Ids count upwards, so an old id does not reach
 * a newer sound on the same channel. Converted sound is kept per clip instance id until
 * ReleaseClip or the destructor frees it.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Only the starting number; Play doubles it when no channel can be had. The two channel lists must
// be as long as the mixer's channel count, as channel numbers index them.
constexpr int kChannels = 32;

int MixerVolume(float volume) {
    const float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // Scales to the mixer's whole-number range: with MIX_MAX_VOLUME at 128, a volume of 0.5
    // becomes 64.
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio system: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no audio output: ") + Mix_GetError());
        // Undoes the successful SDL_InitSubSystem above, since no object exists yet whose
        // destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Asks what the output really uses, which may differ from what was requested; clips are
    // converted to these values.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(frequency, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int frequency, uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      channelVoices_(kChannels, 0),
      channelClips_(kChannels, 0) {}

MixerAudioDevice::~MixerAudioDevice() {
    // Channels must be silent before their chunks are freed. The sample buffers belong to the
    // sounds_ entries and go last, after the audio is closed.
    Mix_HaltChannel(-1);
    for (auto& [id, sound] : sounds_)
        Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip) {
    auto it = sounds_.find(clip.GetInstanceID());
    if (it != sounds_.end())
        return it->second.chunk;
    if (clip.data().empty())
        return nullptr;
    SDL_AudioCVT convert;
    // The result is negative on failure, 0 when the clip already has the output format and 1 when
    // it must be converted.
    const int built = SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                                        format_, static_cast<Uint8>(channels_), frequency_);
    if (built < 0) {
        Log::Error("Audio: clip '" + clip.name() + "' cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    const auto length = static_cast<int>(clip.data().size() * sizeof(int16_t));
    Sound sound;
    // SDL converts in place, so the buffer must hold the largest intermediate size: 2000 bytes
    // with a len_mult of 2 need 4000.
    sound.pcm.resize(static_cast<size_t>(length) * static_cast<size_t>(convert.len_mult > 0 ? convert.len_mult : 1));
    std::memcpy(sound.pcm.data(), clip.data().data(), static_cast<size_t>(length));
    int converted = length;
    if (built == 1) {
        convert.buf = sound.pcm.data();
        convert.len = length;
        if (SDL_ConvertAudio(&convert) != 0) {
            Log::Error("Audio: clip '" + clip.name() + "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        converted = convert.len_cvt;
    }
    sound.pcm.resize(static_cast<size_t>(converted));
    // The chunk points into pcm without copying it. Moving the Sound into the map keeps the
    // vector's heap buffer, so the pointer stays good, but pcm must not be resized from here on.
    sound.chunk = Mix_QuickLoad_RAW(sound.pcm.data(), static_cast<Uint32>(converted));
    if (!sound.chunk)
        return nullptr;
    Mix_Chunk* chunk = sound.chunk;
    sounds_.emplace(clip.GetInstanceID(), std::move(sound));
    return chunk;
}

int MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk)
        return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: open more and try once again.
        const int count = static_cast<int>(channelVoices_.size()) * 2;
        // Both lists grow together with the mixer, from 32 to 64 the first time, with new entries
        // marked free.
        Mix_AllocateChannels(count);
        channelVoices_.resize(static_cast<size_t>(count), 0);
        channelClips_.resize(static_cast<size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0)
            return 0;
    }
    // A mixer channel keeps the volume of its last sound, so it is set on every start.
    Mix_Volume(channel, MixerVolume(volume));
    const int voice = nextVoice_++;
    // Overwriting the entry also retires the id of a voice that ended here earlier.
    channelVoices_[static_cast<size_t>(channel)] = voice;
    channelClips_[static_cast<size_t>(channel)] = clip.GetInstanceID();
    return voice;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    for (size_t channel = 0; channel < channelVoices_.size(); ++channel) {
        // Ids start at 1 because 0 marks a free channel.
        if (channelVoices_[channel] == voice)
            return static_cast<int>(channel);
    }
    return -1;
}

void MixerAudioDevice::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    // Later calls with this id now find no channel and do nothing.
    channelVoices_[static_cast<size_t>(channel)] = 0;
}

void MixerAudioDevice::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoices_.begin(), channelVoices_.end(), 0);
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudioDevice::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    // A sound that ends by itself leaves its id in the list, so the mixer has to be asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioDevice::ReleaseClip(int clipId) {
    auto it = sounds_.find(clipId);
    if (it == sounds_.end())
        return;
    for (size_t channel = 0; channel < channelClips_.size(); ++channel) {
        // Stop leaves the clip id behind, so the voice entry decides whether the channel is in
        // use. Halting must come before the chunk is freed below.
        if (channelClips_[channel] == clipId && channelVoices_[channel] != 0) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelVoices_[channel] = 0;
        }
    }
    Mix_FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

}  // namespace Engine
