/*
 * Loads a file named by a content asset into memory, first rejecting a bad path by its text alone
 * and then leaving the checks on disk to ReadRegularFileInside.
 */
#include "engine/render/ContentFile.h"

#include <filesystem>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Engine {

std::optional<std::vector<uint8_t>> ReadContentFile(std::string_view file, std::string_view owner) {
    const std::filesystem::path relative(file);
    bool climbs = false;
    // Compares whole path components, so a name such as "a..b" passes while "a/../b" is refused,
    // even though it would stay inside.
    for (const auto& part : relative)
        climbs = climbs || part == "..";
    if (file.empty() || relative.is_absolute() || climbs) {
        Log::Error(std::string(owner) + ": file \"" + std::string(file) +
                   "\" must be a path inside the content folder");
        return std::nullopt;
    }
    std::string reason;
    const std::optional<std::string> bytes = ReadRegularFileInside(Content::root() / relative, Content::root(), reason);
    if (!bytes) {
        // This reason would only repeat the message, so it is dropped.
        const std::string why = reason == "cannot be read" ? "" : " (it " + reason + ")";
        Log::Error(std::string(owner) + ": cannot read \"" + std::string(file) + "\"" + why);
        return std::nullopt;
    }
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace Engine
