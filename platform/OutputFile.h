#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileLock.h"

namespace bingo {

/// A file written so that nothing half done ever stands under its name and nothing lands
/// where the player did not mean it to: the bytes go into a new file in the target's folder
/// (created exclusively, so never through a link; owned by this user; mode 0600, or the mode
/// of the file it replaces when that file is this user's own), every write is checked as it
/// goes, and the new file is flushed and renamed over the target only when complete. A
/// target that is a folder, FIFO, device or socket, or that lies behind a link another user
/// planted in a folder others can write, is refused before anything is made. Dropped
/// without Commit, it removes its new file and leaves the target as it was.
class OutputFile {
public:
    /// The file that writing path would replace, its trusted links followed; nothing, with
    /// error set ("is not a regular file (a FIFO)", "cannot be written in its folder: ..."),
    /// when it must not or cannot be written. Creates nothing.
    static std::optional<std::string> Target(const std::string& path, std::string* error);

    /// Starts writing path; nothing, with error set, when Target refuses it or the new file
    /// cannot be made.
    static std::optional<OutputFile> Create(const std::string& path, std::string* error);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    /// Appends bytes; false once any write has failed (a full disk fails here, not later).
    bool Write(std::string_view bytes);
    /// Flushes the new file, renames it over the target and flushes the folder; false, with
    /// the new file removed and the target untouched, on any failure.
    bool Commit() { return Commit(nullptr); }
    /// As Commit; held, when given, then holds the lock on the file just written (taken
    /// before it stood under the target's name), in place of what it held.
    bool Commit(FileLock* held);

    /// Why the last step failed.
    const std::string& Error() const { return error_; }
    /// The file written: the path given, with its trusted links followed.
    const std::string& Path() const { return target_; }

private:
    OutputFile(int fd, std::FILE* file, std::string target, std::string temporary)
        : fd_(fd), file_(file), target_(std::move(target)), temporary_(std::move(temporary)) {}
    bool Fail(int error);
    void Discard();

    int fd_ = -1;
    [[maybe_unused]] std::FILE* file_ = nullptr;  // instead of fd_ where there are no POSIX files
    std::string target_;
    std::string temporary_;
    std::string error_;
};

}  // namespace bingo
