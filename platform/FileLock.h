#pragma once

#include <optional>
#include <string>

namespace bingo {

/// An advisory lock on a file, held for the object's life, so that two programs never
/// work on the same data at once. The lock file itself stays: removing it would let a
/// third program lock a fresh file while the second still waits on the old one.
class FileLock {
public:
    /// Takes the lock on path (created with mode 0600 when missing, never through a link),
    /// without waiting. Nothing when another holder has it (busy set) or it cannot be taken
    /// (error set): path is no regular file, or another user's file in a folder others can
    /// write.
    static std::optional<FileLock> Take(const std::string& path, bool* busy, std::string* error);
    /// Takes the lock on the file at path itself, whatever name it is reached by (a hard
    /// link or another spelling), without waiting and without creating it: an empty lock when
    /// there is no file. Nothing when another holder has it (busy set) or it cannot be taken.
    static std::optional<FileLock> TakeFile(const std::string& path, bool* busy,
                                            std::string* error);
    /// Takes over fd, on which this program already holds the lock; closing it lets go.
    static FileLock Holding(int fd) { return FileLock(fd); }
    /// No lock at all, to be assigned one later.
    FileLock() = default;

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace bingo
