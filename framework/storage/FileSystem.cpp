/*
 * Carries out the storage layer's file operations with POSIX calls and reports failures as
 * exceptions whose text names the path and the system error. ReadAll and WriteAll hold their file
 * in a Descriptor, so it is closed when an error cuts them short.
 */
#include "framework/storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace Kelvane::DataStorage {

namespace {

// The error number comes in by value, so calls made while the message is built cannot change it.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

// Closes the descriptor when the scope ends early.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Hands over ownership: the destructor then closes nothing.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

FileSystem& FileSystem::Default() {
    static FileSystem instance;
    return instance;
}

bool FileSystem::Exists(const std::string& path) {
    struct stat info {};
    // Any failure of stat counts as absent, and a directory counts as existing.
    return ::stat(path.c_str(), &info) == 0;
}

void FileSystem::CreateDirectories(const std::string& path) {
    std::filesystem::create_directories(path);
}

std::vector<std::uint8_t> FileSystem::ReadAll(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        Fail("cannot open", path, errno);
    }
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    // The size is only a hint for reserving memory; the loop below reads until read returns 0.
    // With full chunks, 150000 bytes arrive as 65536, 65536 and 18928.
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot read", path, errno);
        }
        if (n == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

void FileSystem::WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        Fail("cannot create", path, errno);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may accept fewer bytes than asked, so each round continues after those already
        // written.
        const ssize_t n = ::write(file.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", path, errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // Forces the contents to disk before Save renames the file over the main path.
    if (::fsync(file.get()) != 0) {
        Fail("cannot sync", path, errno);
    }
    // Closed by hand because the destructor would drop the error. Release comes first, so a failed
    // close is not repeated.
    if (::close(file.Release()) != 0) {
        Fail("cannot close", path, errno);
    }
}

void FileSystem::Move(const std::string& from, const std::string& to) {
    // rename replaces an existing target in one step but cannot cross file systems; Save's names
    // all lie in one directory.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Fail("cannot move " + from + " to", to, errno);
    }
}

void FileSystem::Delete(const std::string& path) {
    // A missing file is no error, so Save can delete the backup without checking for it.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Fail("cannot delete", path, errno);
    }
}

}  // namespace Kelvane::DataStorage
