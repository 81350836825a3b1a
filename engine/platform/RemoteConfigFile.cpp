/*
 * Reads a small JSON object of settings into key and value texts, or says why it would not.
 * ReadFrom sorts out missing, unreadable and oversized files and hands the text to Parse, which
 * accepts the whole object or nothing.
 */
#include "engine/platform/RemoteConfigFile.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

namespace Engine {

namespace {

using Result = RemoteConfigFile::Result;

Result Refused(std::string error) {
    Result result;
    result.status = Result::Status::Refused;
    result.error = std::move(error);
    return result;
}

Result Parse(const std::string& text) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    // Tested before the object check so that broken JSON and valid JSON of the wrong shape get
    // different messages.
    if (document.is_discarded())
        return Refused("not JSON");
    if (!document.is_object())
        return Refused("not an object of keys to values");
    Result result;
    result.status = Result::Status::Read;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            result.values.emplace_back(key, value.get<std::string>());
        } else if (value.is_number() || value.is_boolean()) {
            // dump gives the JSON spelling, such as true or 1.5. Strings take the branch above
            // because dump would put quotes around them.
            result.values.emplace_back(key, value.dump());
        } else {
            return Refused("the value of \"" + key + "\" is not a text, a number or a boolean");
        }
    }
    return result;
}

}  // namespace

std::string RemoteConfigFile::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "remote-config.json").string();
}

Result RemoteConfigFile::Read() {
    return ReadFrom(FilePath());
}

Result RemoteConfigFile::ReadFrom(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code error;
        // A file that is not there is the ordinary Missing result, not a refusal.
        return std::filesystem::exists(path, error) ? Refused("cannot read it") : Result{};
    }
    // One byte past the limit tells an oversized file, however large it is.
    std::string text(kMaxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, so only bad() tells a real read
    // error.
    if (file.bad())
        return Refused("cannot read it");
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > kMaxBytes)
        return Refused("larger than " + std::to_string(kMaxBytes) + " bytes");
    return Parse(text);
}

std::future<Result> RemoteConfigFile::ReadAsync() {
    // The path is worked out on the calling thread. The future comes from std::async, so
    // destroying it waits for the read to finish.
    return std::async(std::launch::async, [path = FilePath()] { return ReadFrom(path); });
}

}  // namespace Engine
