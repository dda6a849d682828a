#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

/// A file read whole, or why it was not.
struct FileRead {
    enum class Status {
        READ,     // text holds the whole file
        MISSING,  // nothing at the path
        REFUSED,  // not a regular file, too large or unreadable; error says which
    };
    Status status = Status::MISSING;
    std::string text;
    std::string error;
    /// Permission bits and owner of the file read.
    uint32_t mode = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
};

/// Reads the regular file at path, at most maxBytes of it. A folder, device, FIFO or socket
/// is refused without being read (a FIFO never blocks), as is a larger file or one that
/// cannot be opened for reading; error then says which, as in "is not a regular file (a
/// FIFO)" or "cannot be read: Permission denied".
FileRead ReadRegularFile(const std::string& path, size_t maxBytes);

/// path with its symbolic links followed, or nothing (error set) when a link is owned by
/// another user and lies in a folder that others can write: such a link may have been
/// planted to make this program overwrite a file of its choosing.
std::optional<std::string> FollowTrustedLinks(const std::string& path, std::string* error);

/// Replaces the file at path with bytes in one step, as OutputFile writes: trusted links
/// followed, a folder, FIFO or device refused, a uniquely named temporary in the same folder
/// (created exclusively, never through a link) written, flushed, renamed over the file and
/// the folder flushed. The file keeps its mode when it is this user's own; a new one gets mode
/// 0600. On failure the temporary is removed, path is untouched and error says why.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error);

/// Removes what killed runs of ReplaceFile and OutputFile left beside path (and the single
/// fixed temporary of older builds). Only regular files of this user are removed, and none
/// that a running writer still holds.
void RemoveStaleTemporaries(const std::string& path);

/// Writes bytes to a new file path + suffix (or path + suffix + "-N" when that name is
/// taken), never replacing anything: written whole and flushed under a temporary name, then
/// given the name. Returns the name written, or nothing.
std::optional<std::string> WriteNewFile(const std::string& path, const std::string& suffix,
                                        std::string_view bytes);

/// The first of folders that exists and belongs to another user, or nothing. The folders a
/// program takes its settings from and keeps its files in must be the player's own, as ssh
/// asks of the folders of its keys: whoever owns one can plant what the program reads and
/// choose where it writes.
std::optional<std::string> FolderOfAnotherUser(const std::vector<std::string>& folders);

/// Flushes the folder holding path: a rename or a link reaches the disk only then.
void FlushFolderOf(const std::string& path);

/// "is not a regular file (a FIFO)", for the file type in mode (a stat mode).
std::string NotRegularFileText(uint32_t mode);

/// The local time as YYYYMMDD-HHMMSS, for names of kept copies.
std::string LocalTimeStamp();

}  // namespace bingo
