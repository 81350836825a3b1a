/*
 * Gives storage tests a directory of their own and a way to make one chosen file operation fail.
 * StorageTest points the application's persistent data path at a new temporary directory before
 * each test and puts the old path back afterwards; its helpers name, read and write the files
 * there. FailingFileSystem passes calls on to the real file system until the chosen call comes, so
 * a test can stop a save or a load at an exact step.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/GameData.h"

namespace Kelvane::DataStorage::Testing {

// Every test gets an empty persistent data directory of its own and a closed GameData.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/torvask-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory = pattern;
        // Must be read before the path is redirected, or TearDown would restore the test's own
        // directory.
        previousPath = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(directory);
        GameData::Clear();
    }
    void TearDown() override {
        GameData::Clear();
        Engine::Application::SetPersistentDataPath(previousPath);
        std::filesystem::remove_all(directory);
    }

    std::string MainPath() const { return directory + "/data.dat"; }
    std::string BackupPath() const { return MainPath() + "-bak"; }
    std::string TempPath() const { return MainPath() + "-tmp"; }
    std::string CorruptPath() const { return MainPath() + "-corrupt"; }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    static std::vector<std::uint8_t> ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes can be read
        // back as soon as the function returns.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A save file holding one int under "k".
    static std::vector<std::uint8_t> StoreWith(int k) {
        PersistentData data;
        data.Set("k", k);
        return DataStorage::Serialize(data);
    }

    std::string directory;
    std::string previousPath;
};

// The machine's file system with one failure injected: the nth call of an operation on a path throws.
// A failing WriteAll leaves half of the bytes behind, as a full disk would.
class FailingFileSystem : public FileSystem {
public:
    enum class Op { ReadAll, WriteAll, Move, Delete };

    // Counting starts at 1: with nth 2 the first matching call succeeds and the second fails.
    FailingFileSystem(Op op, std::string path, int nth = 1) : op_(op), path_(std::move(path)), nth_(nth) {}

    static constexpr const char* kMessage = "injected failure";

    std::vector<std::uint8_t> ReadAll(const std::string& path) override {
        Check(Op::ReadAll, path);
        return FileSystem::ReadAll(path);
    }
    void WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) override {
        // Does not use Check, because the first half must be written before the exception: of 101
        // bytes, 50 reach the file.
        if (Hit(Op::WriteAll, path)) {
            FileSystem::WriteAll(path, bytes.first(bytes.size() / 2));
            throw std::runtime_error(kMessage);
        }
        FileSystem::WriteAll(path, bytes);
    }
    void Move(const std::string& from, const std::string& to) override {
        // A move is matched by its source path; the destination plays no part.
        Check(Op::Move, from);
        FileSystem::Move(from, to);
    }
    void Delete(const std::string& path) override {
        Check(Op::Delete, path);
        FileSystem::Delete(path);
    }

private:
    // The count goes up only when operation and path both match, thanks to the short-circuiting.
    // It is compared for equality, so calls after the nth succeed again.
    bool Hit(Op op, const std::string& path) { return op == op_ && path == path_ && ++calls_ == nth_; }
    void Check(Op op, const std::string& path) {
        if (Hit(op, path)) {
            throw std::runtime_error(kMessage);
        }
    }

    Op op_;
    std::string path_;
    int nth_;
    int calls_ = 0;
};

}  // namespace Kelvane::DataStorage::Testing
