/*
 * Puts a checked header in front of a payload and takes it off again. Wrap builds the header with
 * a Writer; Unwrap tests the same fields at the same offsets and hands out the payload only when
 * all agree, after which a Reader can go through it in the order it was written.
 */
#include "engine/core/CheckedBytes.h"

#include <bit>

namespace Engine::CheckedBytes {

namespace {

// Assembles the value byte by byte, whatever the machine's byte order or the pointer's alignment:
// 01 02 00 00 gives 1 + 2 * 256 = 513.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

uint32_t Hash(std::span<const uint8_t> data) {
    uint32_t h = 2166136261u;
    for (uint8_t b : data)
        h = (h ^ b) * 16777619u;
    return h;
}

std::vector<uint8_t> Wrap(uint32_t magic, uint32_t version, std::span<const uint8_t> payload) {
    Writer header;
    header.U32(magic);
    header.U32(version);
    header.U32(static_cast<uint32_t>(payload.size()));
    header.U32(Hash(payload));
    std::vector<uint8_t> out = std::move(header.bytes());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bool Unwrap(std::span<const uint8_t> bytes, uint32_t magic, uint32_t version, std::string_view kind,
            std::span<const uint8_t>& payload, std::string& reason) {
    if (bytes.empty()) {
        reason = "empty";
        return false;
    }
    // Tested before the header size, so a short foreign file is reported as foreign, while 10
    // bytes that begin with the right magic are called truncated.
    if (bytes.size() < 4 || ReadU32(bytes.data()) != magic) {
        reason = "not " + std::string(kind);
        return false;
    }
    if (bytes.size() < kHeaderSize) {
        reason = "truncated (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    const uint32_t found = ReadU32(bytes.data() + 4);
    if (found != version) {
        reason = "format version " + std::to_string(found) + ", expected " + std::to_string(version);
        return false;
    }
    const uint32_t size = ReadU32(bytes.data() + 8);
    const std::span<const uint8_t> rest = bytes.subspan(kHeaderSize);
    // A 20-byte file whose header says 8 has 4 bytes left and gives "truncated (4 of 8 bytes)".
    if (rest.size() != size) {
        reason = (rest.size() < size ? "truncated (" : "overlong (") + std::to_string(rest.size()) + " of " +
                 std::to_string(size) + " bytes)";
        return false;
    }
    if (Hash(rest) != ReadU32(bytes.data() + 12)) {
        reason = "corrupted (checksum mismatch)";
        return false;
    }
    // A view into `bytes`, not a copy: the caller must keep those bytes alive. On failure
    // `payload` is left untouched.
    payload = rest;
    return true;
}

void Writer::U32(uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Writer::F32(float value) {
    U32(std::bit_cast<uint32_t>(value));
}

uint32_t Reader::U32() {
    if (failed_ || remaining() < 4) {
        // The failure sticks and later reads give 0 too, so one failed() check after a run of
        // reads is enough.
        failed_ = true;
        return 0;
    }
    const uint32_t value = ReadU32(bytes_.data() + offset_);
    offset_ += 4;
    return value;
}

float Reader::F32() {
    return std::bit_cast<float>(U32());
}

}  // namespace Engine::CheckedBytes
