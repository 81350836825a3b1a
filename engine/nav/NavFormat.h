#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/CheckedBytes.h"

namespace Engine::NavFormat {

// Polygon areas and flags of a baked mesh. Cut areas are their own polygons so they can be switched off alone.
inline constexpr unsigned char kGroundArea = 63;
inline constexpr unsigned char kCutArea = 2;
inline constexpr unsigned short kWalkFlag = 1;

// Navigation bytes: checked bytes (engine/core/CheckedBytes.h) under "TVNM" holding the single Detour tile.
inline constexpr uint32_t kMagic = 0x4D4E5654;  // "TVNM"
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kHeaderSize = CheckedBytes::kHeaderSize;

// Every coordinate of a tile lies within this distance of the origin (beyond it the squared distances that the
// queries compare would overflow).
inline constexpr float kMaxCoordinate = 1e5f;

std::vector<uint8_t> Wrap(std::span<const uint8_t> tile);
// The tile inside navigation bytes, or empty with the reason why the bytes are refused: besides damaged bytes, a tile
// the baker would not write (indices out of range, coordinates out of reach, missing detail meshes, polygons that are
// not convex or neighbours that do not agree), on which the navigation library would crash or never finish.
std::span<const uint8_t> Unwrap(std::span<const uint8_t> bytes, std::string& reason);

}  // namespace Engine::NavFormat
