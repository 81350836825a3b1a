#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ContentFile.h"

namespace Engine {

namespace {

bool DecodeWav(std::span<const uint8_t> bytes, std::vector<int16_t>& out, int& channels, int& frequency) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return false;
    SDL_AudioSpec wavFormat;  // SDL's description of the file's sample format
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &wavFormat, &buffer, &length))
        return false;
    SDL_AudioCVT convert;
    const int built = SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                                        wavFormat.channels, wavFormat.freq);
    bool ok = built >= 0;
    if (ok) {
        std::vector<Uint8> work(static_cast<size_t>(length) *
                                static_cast<size_t>(convert.len_mult > 0 ? convert.len_mult : 1));
        std::memcpy(work.data(), buffer, length);
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (built == 1)
            ok = SDL_ConvertAudio(&convert) == 0;
        const int converted = built == 1 ? convert.len_cvt : static_cast<int>(length);
        if (ok) {
            out.resize(static_cast<size_t>(converted) / sizeof(int16_t));
            std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
            channels = wavFormat.channels;
            frequency = wavFormat.freq;
        }
    }
    SDL_FreeWAV(buffer);
    return ok;
}

bool DecodeVorbis(std::span<const uint8_t> bytes, std::vector<int16_t>& out, int& channels, int& frequency) {
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &frequency, &decoded);
    if (frames < 0 || !decoded || channels <= 0) {
        std::free(decoded);
        return false;
    }
    out.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(decoded);
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : data_(std::move(samples)), channels_(channels), frequency_(frequency) {
    SetName(std::move(name));
}

AudioClip::~AudioClip() {
    Audio::ReleaseClip(GetInstanceID());
}

void AudioClip::OnAfterLoad() {
    const auto bytes = ReadContentFile(file_, "AudioClip '" + name() + "'");
    if (bytes && !DecodeInto(*bytes)) {
        Log::Error("AudioClip '" + name() + "': \"" + file_ + "\" is not a readable WAV or Ogg Vorbis sound");
    }
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f;
}

bool AudioClip::DecodeInto(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
    bool ok = false;
    if (std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        ok = DecodeWav(bytes, samples, channels, frequency);
    } else if (std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = DecodeVorbis(bytes, samples, channels, frequency);
    }
    if (!ok || channels <= 0 || frequency <= 0)
        return false;
    data_ = std::move(samples);
    channels_ = channels;
    frequency_ = frequency;
    return true;
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    if (!clip->DecodeInto(bytes)) {
        Log::Error("AudioClip '" + clip->name() + "': not a readable WAV or Ogg Vorbis sound");
        return nullptr;
    }
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string reason;
    const std::optional<std::string> bytes = ReadRegularFile(path, reason);
    if (!bytes) {
        Log::Error("AudioClip: '" + path + "' " + reason);
        return nullptr;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return Decode(std::move(name), std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace Engine
