#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

class SkeletonAsset;

// The skeleton files of the content, read once each and kept for the run: <content root>/skeletons/<name>.json
// (the content root is "content" until content is loaded from elsewhere).
class Skeletons {
public:
    // The skeleton of that name; null (logged once) when the file is missing or broken, or when the name would leave
    // the skeletons folder.
    static const SkeletonAsset* Load(std::string_view name);
    // Where skeleton files are read from.
    static std::filesystem::path folder();
    // The content root, and whether a name is a plain relative path that stays below a folder (no root, no "..").
    static std::filesystem::path contentRoot();
    static bool IsRelativeName(std::string_view name);
};

}  // namespace Engine
