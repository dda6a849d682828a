/*
 * Takes exclusive flock locks and holds each one by keeping its file descriptor open. Take and
 * TakeFile open the path and hand the descriptor to Lock, which closes it on failure; on success
 * the returned FileLock owns it. Moving passes the descriptor on and leaves -1 behind, so it is
 * closed once.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace bingo {

namespace {

/// Locks the open file fd, or closes it and says why not.
std::optional<int> Lock(int fd, bool* busy, std::string* error) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int failure = errno;
        ::close(fd);
        *busy = failure == EWOULDBLOCK;
        *error = std::strerror(failure);
        return std::nullopt;
    }
    return fd;
}

/// A file another user may have put there for this program to open: his, in a folder that
/// others can write and that is not his.
bool Planted(const std::string& path, const struct stat& file) {
    if (file.st_uid == ::geteuid()) {
        return false;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    struct stat info {};
    // With a folder of user 0 and mode 1777, a file of user 1001 counts as planted for user 1000,
    // but one of user 0 does not; with mode 0755 neither does.
    return ::stat(folder.empty() ? "." : folder.c_str(), &info) == 0 &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && file.st_uid != info.st_uid;
}

}  // namespace

std::optional<FileLock> FileLock::Take(const std::string& path, bool* busy, std::string* error) {
    *busy = false;
    // O_NONBLOCK keeps the open from hanging on a FIFO, and O_CLOEXEC keeps an executed child
    // program from inheriting the descriptor and with it the lock.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || Planted(path, info)) {
        ::close(fd);
        *error = S_ISREG(info.st_mode) ? "the lock file belongs to another user"
                                       : "the lock file is not a regular file";
        return std::nullopt;
    }
    const std::optional<int> locked = Lock(fd, busy, error);
    return locked ? std::optional<FileLock>(FileLock(*locked)) : std::nullopt;
}

std::optional<FileLock> FileLock::TakeFile(const std::string& path, bool* busy,
                                           std::string* error) {
    *busy = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            // An engaged result holding descriptor -1, so callers can tell a missing file from a
            // failure.
            return FileLock();
        }
        *error = std::strerror(errno);
        return std::nullopt;
    }
    const std::optional<int> locked = Lock(fd, busy, error);
    return locked ? std::optional<FileLock>(FileLock(*locked)) : std::nullopt;
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // The lock held until now is let go before the new one is taken over.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace bingo
