#pragma once

#include <future>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The remote-configuration values delivered to this installation: remote-config.json in the data folder, one JSON
// object of keys to values (texts; numbers and booleans stand for their own text).
class RemoteConfigFile {
public:
    static constexpr size_t kMaxBytes = 64 * 1024;

    struct Result {
        enum class Status { Missing, Read, Refused };
        Status status = Status::Missing;
        // The values in file order, when read.
        std::vector<std::pair<std::string, std::string>> values;
        // Why the file was refused.
        std::string error;
    };

    static std::string FilePath();
    // Reads the file of the current data folder. A file larger than kMaxBytes, not JSON, not an object or with a
    // value of another kind is refused as a whole.
    static Result Read();
    static Result ReadFrom(const std::string& path);
    // The same read on a thread of its own (the data folder is taken when it is called).
    static std::future<Result> ReadAsync();
};

}  // namespace Engine
