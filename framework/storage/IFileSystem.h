#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Kelvane::DataStorage {

// The file operations of the save store. Failures throw std::exception-derived errors with a readable message.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // False also when the path cannot be examined.
    virtual bool Exists(const std::string& path) = 0;
    virtual void CreateDirectories(const std::string& path) = 0;
    virtual std::vector<std::uint8_t> ReadAll(const std::string& path) = 0;
    // Creates or truncates the file, writes the bytes, and flushes them to the device before closing it.
    virtual void WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // Renames `from` to `to`.
    virtual void Move(const std::string& from, const std::string& to) = 0;
    // A missing file is no error.
    virtual void Delete(const std::string& path) = 0;
};

}  // namespace Kelvane::DataStorage
