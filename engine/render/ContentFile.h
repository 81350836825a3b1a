#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// The bytes of a file named by a content asset, relative to the content folder. A path that is absolute or climbs
// out with "..", a link that leads out of the folder, a file that is not a regular one or cannot be read, is logged
// under `owner` and gives nothing.
std::optional<std::vector<uint8_t>> ReadContentFile(std::string_view file, std::string_view owner);

}  // namespace Engine
