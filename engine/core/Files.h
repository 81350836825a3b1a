#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Reading files named from outside the program (content, settings, input logs). Only regular files are read: a FIFO
// would block the reader and a device may never end.

// The whole of a regular file of at most `limit` bytes, or nothing with the reason ("cannot be read", "is not a
// regular file", "is larger than N bytes").
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::string& reason,
                                           size_t limit = SIZE_MAX);

// The same for a file that must lie inside `folder`: one whose real path leads out of it is refused ("lies outside
// <folder>").
std::optional<std::string> ReadRegularFileInside(const std::filesystem::path& path, const std::filesystem::path& folder,
                                                 std::string& reason);

// True when the real path of `path` lies inside the real path of `folder` (both must exist): links may lead anywhere.
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace Engine
