#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::CheckedBytes {

// Files the engine writes for itself start with a header of four little-endian uint32: a magic number, the format
// version, the payload size and the FNV-1a hash of the payload. A reader refuses anything that does not match.
inline constexpr size_t kHeaderSize = 16;

uint32_t Hash(std::span<const uint8_t> data);
std::vector<uint8_t> Wrap(uint32_t magic, uint32_t version, std::span<const uint8_t> payload);
// Finds the payload inside checked bytes; false with the reason when they are empty, foreign (`kind` names what they
// should be: "not <kind>"), of another version, truncated, overlong or corrupted.
bool Unwrap(std::span<const uint8_t> bytes, uint32_t magic, uint32_t version, std::string_view kind,
            std::span<const uint8_t>& payload, std::string& reason);

// Little-endian values one after the other.
class Writer {
public:
    void U32(uint32_t value);
    void F32(float value);
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Reads what a Writer wrote; a read past the end gives 0 and marks the reader failed.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint32_t U32();
    float F32();
    size_t remaining() const { return bytes_.size() - offset_; }
    bool failed() const { return failed_; }

private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    bool failed_ = false;
};

}  // namespace Engine::CheckedBytes
