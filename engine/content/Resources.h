#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Files packaged with the game under content/resources, looked up by their path below that folder without the
// extension ("AStarPath/AStarPath_3"). Only files of the packaged table are served: a path that leaves the folder
// (a ".." segment, an absolute path, a link to a file outside) is refused and logged.
class Resources {
public:
    // Builds the table from the files below `folder`. Without a call, the first lookup indexes
    // <content root>/resources.
    static void Index(const std::filesystem::path& folder);

    // The file's bytes; nothing when the path is refused or names no packaged file.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace Engine
