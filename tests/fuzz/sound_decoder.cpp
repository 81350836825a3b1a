// Fuzz target of sound decoding: any input either decodes to whole sample frames within the limits or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/SoundDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::DecodedSound sound;
    if (Engine::DecodeSound(std::span(data, size), sound) &&
        (sound.channels < 1 || sound.samples.size() % static_cast<size_t>(sound.channels) != 0 ||
         sound.samples.size() > Engine::kMaxSoundSamples))
        std::abort();
    return 0;
}
