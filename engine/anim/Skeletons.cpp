/*
 * Turns a skeleton name into a file path below the content folder, reads the file once and hands
 * out a plain pointer that stays good for the run. Load checks the name first, then builds the
 * path, and only then asks the cache or the disk. The cache owns the assets and is keyed by the
 * whole path, so the same name under another content root is a separate entry.
 */
#include "engine/anim/Skeletons.h"

#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAsset.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"

namespace Engine {

bool Skeletons::IsRelativeName(std::string_view name) {
    if (name.empty() || name.find('\\') != std::string_view::npos)
        return false;
    const std::filesystem::path path{std::string(name)};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const auto& part : path) {
        // Refused wherever it stands: "a/../b" fails too, although it would end up inside the
        // folder.
        if (part == ".." || part == ".")
            return false;
    }
    return true;
}

std::filesystem::path Skeletons::contentRoot() {
    const std::filesystem::path& root = Content::root();
    return root.empty() ? std::filesystem::path("content") : root;
}

std::filesystem::path Skeletons::folder() {
    return contentRoot() / "skeletons";
}

const SkeletonAsset* Skeletons::Load(std::string_view name) {
    // Loaded skeletons live for the whole run (skeleton instances and atlases point into them); a failure is kept as
    // null so it is reported once.
    static auto& cache = *new std::map<std::string, std::unique_ptr<SkeletonAsset>, std::less<>>();
    if (!IsRelativeName(name)) {
        Log::Error("Skeleton name \"" + std::string(name) + "\" is not a file name below the skeletons folder");
        return nullptr;
    }
    const std::string path = (folder() / (std::string(name) + ".json")).string();
    // An entry holding null also counts as found, so a file that failed to load is not tried
    // again.
    if (const auto found = cache.find(path); found != cache.end())
        return found->second.get();
    std::string error;
    auto asset = SkeletonAsset::Load(path, std::string(name), error, contentRoot());
    if (!asset)
        Log::Error("Skeleton \"" + std::string(name) + "\": " + error);
    return cache.emplace(path, std::move(asset)).first->second.get();
}

}  // namespace Engine
