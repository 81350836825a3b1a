/*
 * Turns a whole WAV or Ogg Vorbis file image in memory into interleaved 16-bit samples.
 * DecodeSound clears the result and picks a decoder by the leading bytes; DecodeWav has SDL load
 * and convert the sound in one go, while DecodeVorbis pulls blocks until the stream ends. Both set
 * channels and frequency first, pass them through Plausible before storing samples, and call it
 * again on the finished sound. Nothing is shared between calls, and after a false return the
 * output may hold a partial result.
 */
#include "engine/audio/SoundDecoder.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Engine {

namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// The range test on channels comes before the remainder, which would otherwise divide by zero. A
// sound without samples passes, so the same test serves before and after decoding.
bool Plausible(const DecodedSound& sound) {
    return sound.channels >= 1 && sound.channels <= kMaxChannels && sound.frequency >= 1 &&
           sound.frequency <= kMaxFrequency && sound.samples.size() % static_cast<size_t>(sound.channels) == 0;
}

// Whether every chunk after the RIFF header ends inside the file. SDL sets aside the memory a chunk claims before it
// reads it, so a few bytes claiming gigabytes are refused here.
bool ChunksFit(std::span<const uint8_t> bytes) {
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t length = uint32_t{bytes[at + 4]} | uint32_t{bytes[at + 5]} << 8 | uint32_t{bytes[at + 6]} << 16 |
                                uint32_t{bytes[at + 7]} << 24;
        // Compared by subtraction, which cannot wrap because the loop condition leaves at least 8
        // bytes from `at`.
        if (length > bytes.size() - at - 8)
            return false;
        // Chunks are padded to an even length: one of 5 bytes at 12 puts the next at 12 + 8 + 5 +
        // 1 = 26.
        at += 8 + size_t{length} + (length & 1);
    }
    return true;
}

bool DecodeWav(std::span<const uint8_t> bytes, DecodedSound& sound) {
    if (!ChunksFit(bytes))
        return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return false;
    SDL_AudioSpec wavFormat;  // SDL's description of the file's sample format
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream to SDL, which closes it on failure too.
    if (!SDL_LoadWAV_RW(stream, 1, &wavFormat, &buffer, &length))
        return false;
    sound.channels = wavFormat.channels;
    sound.frequency = wavFormat.freq;
    SDL_AudioCVT convert;
    // Channels and rate are the same on both sides, so only the sample format changes. 1 means a
    // conversion is needed, 0 that the data already fits, below 0 an error.
    const int built = SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                                        wavFormat.channels, wavFormat.freq);
    const size_t multiple = static_cast<size_t>(std::max(convert.len_mult, 1));
    // 4000 bytes make 4000 samples at 8 bits and 2000 at 16; the limit is checked on this count
    // before the work buffer is allocated.
    const size_t samples = size_t{length} * 8 / std::max<size_t>(SDL_AUDIO_BITSIZE(wavFormat.format), 8);
    bool ok = built >= 0 && Plausible(sound) && samples <= kMaxSoundSamples;
    // A data chunk of no samples leaves SDL's buffer empty (possibly null): an empty sound.
    if (ok && length > 0) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input.
        std::vector<Uint8> work(static_cast<size_t>(length) * multiple);
        std::memcpy(work.data(), buffer, length);
        convert.buf = work.data();
        convert.len = static_cast<int>(length);
        if (built == 1)
            ok = SDL_ConvertAudio(&convert) == 0;
        const size_t converted = built == 1 ? static_cast<size_t>(convert.len_cvt) : length;
        if (ok) {
            sound.samples.resize(converted / sizeof(int16_t));
            std::memcpy(sound.samples.data(), work.data(), sound.samples.size() * sizeof(int16_t));
        }
    }
    SDL_FreeWAV(buffer);
    return ok && Plausible(sound);
}

// The file image as the Vorbis library's input stream.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    size_t at = 0;

    static size_t Read(void* out, size_t size, size_t count, void* self) {
        auto& stream = *static_cast<MemoryStream*>(self);
        if (size == 0)
            return 0;
        // Only whole items are handed out: with 10 bytes left and items of 4, two are copied and
        // `at` moves by 8.
        const size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
        std::memcpy(out, stream.bytes.data() + stream.at, items * size);
        stream.at += items * size;
        return items;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& stream = *static_cast<MemoryStream*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at)
                                                      : static_cast<ogg_int64_t>(stream.bytes.size());
        if (offset < -base || base + offset > static_cast<ogg_int64_t>(stream.bytes.size()))
            return -1;
        stream.at = static_cast<size_t>(base + offset);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<MemoryStream*>(self)->at); }
};

bool DecodeVorbis(std::span<const uint8_t> bytes, DecodedSound& sound) {
    MemoryStream stream{bytes};
    // No close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0)
        return false;
    const vorbis_info* info = ov_info(&file, -1);
    sound.channels = info ? info->channels : 0;
    sound.frequency = info ? static_cast<int>(info->rate) : 0;
    bool ok = Plausible(sound);
    char buffer[8192];
    int section = 0;
    constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
    while (ok) {
        const long read = ov_read(&file, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
        if (read == 0)
            break;
        if (read == OV_HOLE)
            continue;  // a gap in the data; decoding goes on after it
        // A chained stream that changes its layout midway is not one sound.
        const vorbis_info* part = ov_info(&file, section);
        // `read` counts bytes, two to a sample; below 0 it is an error code.
        ok = read > 0 && part && part->channels == sound.channels && part->rate == sound.frequency &&
             sound.samples.size() + static_cast<size_t>(read) / 2 <= kMaxSoundSamples;
        if (ok) {
            const size_t at = sound.samples.size();
            sound.samples.resize(at + static_cast<size_t>(read) / 2);
            std::memcpy(sound.samples.data() + at, buffer, static_cast<size_t>(read) / 2 * 2);
        }
    }
    ov_clear(&file);
    return ok && Plausible(sound);
}

}  // namespace

bool DecodeSound(std::span<const uint8_t> bytes, DecodedSound& sound) {
    sound = DecodedSound();
    // The comparisons below look at bytes 0 to 11, and DecodeWav passes the size to SDL as an int.
    if (bytes.size() < 12 || bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    if (std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes, sound);
    if (std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeVorbis(bytes, sound);
    return false;
}

}  // namespace Engine
