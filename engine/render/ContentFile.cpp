#include "engine/render/ContentFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Log.h"

namespace Engine {

std::optional<std::vector<uint8_t>> ReadContentFile(std::string_view file, std::string_view owner) {
    const std::filesystem::path relative(file);
    bool climbs = false;
    for (const auto& part : relative)
        climbs = climbs || part == "..";
    if (file.empty() || relative.is_absolute() || climbs) {
        Log::Error(std::string(owner) + ": file \"" + std::string(file) +
                   "\" must be a path inside the content folder");
        return std::nullopt;
    }
    std::ifstream stream(Content::root() / relative, std::ios::binary);
    if (!stream) {
        Log::Error(std::string(owner) + ": cannot read \"" + std::string(file) + "\"");
        return std::nullopt;
    }
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

}  // namespace Engine
