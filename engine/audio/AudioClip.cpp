/*
 * Fills clips with decoded samples and tells the audio device when a clip goes away. A content
 * asset decodes its file in OnAfterLoad; Load reads a file from a path and passes its bytes to
 * Decode, which builds a new clip. Both routes end in DecodeInto.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/ContentFile.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : data_(std::move(samples)), channels_(channels), frequency_(frequency) {
    SetName(std::move(name));
}

AudioClip::~AudioClip() {
    // The instance id is the key under which a device may keep converted sound for this clip.
    Audio::ReleaseClip(GetInstanceID());
}

void AudioClip::OnAfterLoad() {
    const auto bytes = ReadContentFile(file_, "AudioClip '" + name() + "'");
    if (bytes && !DecodeInto(*bytes)) {
        Log::Error("AudioClip '" + name() + "': \"" + file_ + "\" is not a readable WAV or Ogg Vorbis sound");
    }
}

float AudioClip::length() const {
    // Counts frames, not single values: 88200 values in 2 channels are 44100 frames, which at
    // 44100 Hz last 1 second. An empty clip has frequency 0 and length 0.
    return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f;
}

bool AudioClip::DecodeInto(std::span<const uint8_t> bytes) {
    // Decoding goes into a local first, so a failure leaves the clip's samples, channels and
    // frequency as they were.
    DecodedSound sound;
    if (!DecodeSound(bytes, sound))
        return false;
    data_ = std::move(sound.samples);
    channels_ = sound.channels;
    frequency_ = sound.frequency;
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
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. Only the last extension is
    // cut: "sounds/door.open.wav" gives "door.open".
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return Decode(std::move(name), std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace Engine
