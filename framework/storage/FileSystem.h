/*
 * Declares the disk-backed implementation of IFileSystem, which DataStorage uses unless its caller
 * passes another.
 */
#pragma once

#include "framework/storage/IFileSystem.h"

namespace Kelvane::DataStorage {

// The machine's file system.
class FileSystem : public IFileSystem {
public:
    // One instance shared by all callers, created at the first call; it holds no state of its own.
    static FileSystem& Default();

    bool Exists(const std::string& path) override;
    void CreateDirectories(const std::string& path) override;
    std::vector<std::uint8_t> ReadAll(const std::string& path) override;
    void WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) override;
    void Move(const std::string& from, const std::string& to) override;
    void Delete(const std::string& path) override;
};

}  // namespace Kelvane::DataStorage
