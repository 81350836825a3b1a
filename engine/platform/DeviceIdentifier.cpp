/*
 * Keeps one mutex-guarded record of the platform value and the device's identifier.
 * UniqueIdentifier reads the text in device-id, makes a new one when that text does not pass
 * IsIdentifier, and remembers the result together with its folder. The lock is held through the
 * file work, so two threads asking at once cannot each make an identifier.
 */
#include "engine/platform/DeviceIdentifier.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct Identity {
    std::mutex mutex;
    DeviceIdentifier::Platform platform = DeviceIdentifier::Platform::Desktop;
    std::string folder;  // the data folder the identifier belongs to
    std::string identifier;
};

Identity& identity() {
    static Identity instance;
    return instance;
}

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Not the game's random numbers: an identifier must not repeat with the game's seed.
std::string MakeIdentifier() {
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 32; ++i)
        text += kDigits[device() % 16];
    return text;
}

}  // namespace

DeviceIdentifier::Platform DeviceIdentifier::platform() {
    std::lock_guard lock(identity().mutex);
    return identity().platform;
}

void DeviceIdentifier::SetPlatform(Platform platform) {
    std::lock_guard lock(identity().mutex);
    identity().platform = platform;
}

std::string DeviceIdentifier::UniqueIdentifier() {
    Identity& id = identity();
    std::lock_guard lock(id.mutex);
    const std::string folder = Application::persistentDataPath();
    // The remembered value counts only for the folder it came from: once the data path changes,
    // the next call reads that folder's own file.
    if (id.folder == folder && !id.identifier.empty())
        return id.identifier;
    id.folder = folder;
    const std::filesystem::path path = std::filesystem::path(folder) / "device-id";
    std::string text;
    std::ifstream(path) >> text;
    // A missing file leaves the text empty, which fails the length test; a shortened or upper-case
    // value fails too and is replaced.
    if (!IsIdentifier(text)) {
        text = MakeIdentifier();
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream file(path, std::ios::trunc);
        file << text << '\n';
        if (!file.flush())
            Log::Error("Device identifier: cannot save '" + path.string() + "'; it holds for this run only");
    }
    id.identifier = text;
    return text;
}

}  // namespace Engine
