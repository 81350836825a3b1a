#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// A sound file decoded to interleaved 16-bit samples.
struct DecodedSound {
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
};

// Sounds longer than this many samples (all channels counted; about ten minutes of 48 kHz stereo) are refused: a small
// file may unpack to a huge one.
inline constexpr size_t kMaxSoundSamples = size_t{64} << 20;

// Decodes a WAV file image (through SDL) or an Ogg Vorbis one (through the reference Vorbis library). False for
// anything else, a damaged file, more than 8 channels, a rate outside 1 Hz to 384 kHz, or more than kMaxSoundSamples.
// Safe on any thread.
bool DecodeSound(std::span<const uint8_t> bytes, DecodedSound& sound);

}  // namespace Engine
