/*
 * Maps extensionless names to the files under the resources folder and reads them as text or
 * bytes. The table is shared by the whole process and is built by the first lookup, or by an
 * explicit call to Index, which replaces it. A request passes through Lookup, which checks the
 * name and then the file's real location before anything is read.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <map>

#include "engine/content/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

struct Table {
    bool built = false;
    fs::path folder;  // canonical
    // Keyed by path relative to the folder, with forward slashes and no extension; std::less<>
    // lets find take a string_view directly.
    std::map<std::string, fs::path, std::less<>> files;
};

Table& table() {
    static Table instance;
    return instance;
}

void EnsureIndexed() {
    if (table().built)
        return;
    const fs::path root = Content::root().empty() ? fs::path("content") : Content::root();
    Resources::Index(root / "resources");
}

// A relative path of plain segments; anything else could reach outside the folder.
bool IsPlainPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    // Takes one segment per pass: "ui/logo" drops 3 characters, then the last 4, where std::min
    // stops the missing slash from being counted. "a/../b" fails on its second pass.
    while (!path.empty()) {
        const std::string_view segment = path.substr(0, path.find('/'));
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        path.remove_prefix(std::min(path.size(), segment.size() + 1));
    }
    return true;
}

// The packaged file for the path, checked again against links changed since indexing.
const fs::path* Lookup(std::string_view path) {
    EnsureIndexed();
    Table& t = table();
    if (!IsPlainPath(path)) {
        Log::Error("Resources: refused \"" + std::string(path) + "\": not a path inside content/resources");
        return nullptr;
    }
    auto found = t.files.find(path);
    if (found == t.files.end())
        return nullptr;
    if (!LiesInside(found->second, t.folder)) {
        Log::Error("Resources: refused \"" + std::string(path) + "\": the file lies outside content/resources");
        return nullptr;
    }
    // Points into the table, so it holds only until the next Index call clears the entries.
    return &found->second;
}

}  // namespace

void Resources::Index(const std::filesystem::path& folder) {
    Table& t = table();
    // Set before the scan, so a missing folder leaves an empty table and later lookups don't scan
    // again.
    t.built = true;
    t.files.clear();
    std::error_code error;
    t.folder = fs::canonical(folder, error);
    if (error)
        return;
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(t.folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            found.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the same file win each time two share a key.
    // With "logo.jpg" and "logo.png", emplace keeps the first, the .jpg.
    std::sort(found.begin(), found.end());
    for (const fs::path& file : found) {
        fs::path key = file.lexically_relative(t.folder);
        key.replace_extension();
        if (!LiesInside(file, t.folder)) {
            Log::Error("Resources: left out \"" + key.generic_string() + "\": it points outside content/resources");
            continue;
        }
        if (!t.files.emplace(key.generic_string(), file).second) {
            Log::Warning("Resources: \"" + key.generic_string() + "\" names two files; " + file.filename().string() +
                         " is left out");
        }
    }
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::optional<std::string> text = LoadText(path);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const fs::path* file = Lookup(path);
    if (!file)
        return std::nullopt;
    std::string reason;
    return ReadRegularFile(*file, reason);
}

}  // namespace Engine
