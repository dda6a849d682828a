// The lock for systems without flock: on Windows a file opened with sharing denied, which the
// system releases when the program ends however it ends. Not built on Linux or macOS, which
// take platform/FileLock.cpp.
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#endif

namespace bingo {

namespace {

void Close(int fd) {
#ifdef _WIN32
    if (fd >= 0) {
        _close(fd);
    }
#else
    static_cast<void>(fd);
#endif
}

}  // namespace

std::optional<FileLock> FileLock::Take(const std::string& path, bool* busy, std::string* error) {
    *busy = false;
#ifdef _WIN32
    int fd = -1;
    const errno_t failure = _sopen_s(&fd, path.c_str(), _O_RDWR | _O_CREAT | _O_BINARY, _SH_DENYRW,
                                     _S_IREAD | _S_IWRITE);
    if (failure != 0) {
        *busy = failure == EACCES;
        *error = std::strerror(failure);
        return std::nullopt;
    }
    return FileLock(fd);
#else
    // No lock to be had: the game runs, but two copies on one file are not kept apart.
    static_cast<void>(path);
    static_cast<void>(error);
    return FileLock(-1);
#endif
}

std::optional<FileLock> FileLock::TakeFile(const std::string& path, bool* busy,
                                           std::string* error) {
    // The lock beside the file is the only one here: a file held open with sharing denied
    // could not be replaced.
    static_cast<void>(path);
    static_cast<void>(error);
    *busy = false;
    return FileLock();
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    Close(fd_);
}

}  // namespace bingo
