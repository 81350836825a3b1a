#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::NavFormat {

// Polygon areas and flags of a baked mesh. Cut areas are their own polygons so they can be switched off alone.
inline constexpr unsigned char kGroundArea = 63;
inline constexpr unsigned char kCutArea = 2;
inline constexpr unsigned short kWalkFlag = 1;

// Navigation bytes: "TVNM", format version, payload size and FNV-1a hash (all little-endian uint32), then the
// single Detour tile.
inline constexpr uint32_t kMagic = 0x4D4E5654;  // "TVNM"
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kHeaderSize = 16;

uint32_t Hash(std::span<const uint8_t> data);
std::vector<uint8_t> Wrap(std::span<const uint8_t> tile);
// The tile inside navigation bytes, or empty with the reason why the bytes are refused.
std::span<const uint8_t> Unwrap(std::span<const uint8_t> bytes, std::string& reason);

}  // namespace Engine::NavFormat
