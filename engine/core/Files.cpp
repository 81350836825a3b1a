/*
 * Reads whole files through POSIX descriptors and reports failure as an empty optional plus a
 * reason. ReadRegularFileInside puts the folder check of LiesInside in front of ReadRegularFile,
 * which opens, checks and reads. `reason` is written only on failure, so callers look at the
 * result first.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Engine {

namespace fs = std::filesystem;

std::optional<std::string> ReadRegularFile(const fs::path& path, std::string& reason, size_t limit) {
    // Opening without blocking, then asking the open file what it is, leaves no gap for a swap between check and read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = "cannot be read";
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::string> text;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = "is not a regular file";
    } else if (static_cast<uint64_t>(status.st_size) > limit) {
        reason = "is larger than " + std::to_string(limit) + " bytes";
    } else {
        text.emplace();
        // The reported size only reserves memory; the loop reads until read() returns 0, whatever
        // the size was.
        text->reserve(static_cast<size_t>(status.st_size));
        char buffer[65536];
        ssize_t count;
        while ((count = ::read(descriptor, buffer, sizeof buffer)) != 0) {
            // A signal interrupted the call before it read anything, so it is repeated.
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                reason = "cannot be read";
                text.reset();
                break;
            }
            if (text->size() + static_cast<size_t>(count) > limit) {  // it grew while being read
                reason = "is larger than " + std::to_string(limit) + " bytes";
                text.reset();
                break;
            }
            text->append(buffer, static_cast<size_t>(count));
        }
    }
    ::close(descriptor);
    return text;
}

std::optional<std::string> ReadRegularFileInside(const fs::path& path, const fs::path& folder, std::string& reason) {
    std::error_code missing;
    // A path that does not exist skips the folder check, so that its reason becomes "cannot be
    // read" and not "lies outside".
    if (fs::exists(path, missing) && !LiesInside(path, folder)) {
        reason = "lies outside " + folder.generic_string();
        return std::nullopt;
    }
    return ReadRegularFile(path, reason);
}

bool LiesInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error)
        return false;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error)
        return false;
    // Compares whole path elements, not characters: /data/game2 is not inside /data/game, because
    // "game2" differs from "game". The folder itself counts as inside.
    const auto [folderEnd, at] = std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
    return folderEnd == realFolder.end();
}

}  // namespace Engine
