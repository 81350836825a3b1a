#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace Engine {

class Registry;

// A decoded sound: interleaved 16-bit samples at its own rate and channel count. A clip asset decodes `file`, a
// path under the content folder.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    ~AudioClip() override;

    void OnAfterLoad() override;

    // Decodes a WAV or an Ogg Vorbis file image; null, with the reason logged, for anything else or a damaged file.
    static std::unique_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes);
    static std::unique_ptr<AudioClip> Load(const std::string& path);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
    // Seconds.
    float length() const;
    const std::vector<int16_t>& data() const { return data_; }

private:
    friend void RegisterAudioTypes(Registry& registry);
    bool DecodeInto(std::span<const uint8_t> bytes);

    std::string file_;
    std::vector<int16_t> data_;
    int channels_ = 0;
    int frequency_ = 0;
};

}  // namespace Engine
