/*
 * Reads whole files up to a size limit, replaces them, and writes new ones beside them without
 * overwriting. ReplaceFile leaves its work to OutputFile, which in turn uses FollowTrustedLinks,
 * NotRegularFileText and FlushFolderOf from here. OutputFile and WriteNewFile name their
 * temporaries by the same pattern and take a flock on them; RemoveStaleTemporaries relies on both
 * the names and the locks to tell a killed run's leftovers from a file in use, so the three must
 * change together.
 */
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/OutputFile.h"
#include "platform/SystemClock.h"

namespace bingo {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;  // as the kernel allows

std::string Reason(int error) {
    return std::strerror(error);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a plain file";
}

// Uses MiB only when the size divides evenly: 2097152 gives "2 MiB", while 1500000 stays "1500000
// bytes".
std::string SizeText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

fs::path FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent path, which could not be opened as a folder.
    return folder.empty() ? fs::path(".") : folder;
}

// A write may take fewer bytes than asked: if 4 of 10 are taken, the next call starts at byte 4
// with 6 left. A write that takes nothing is turned into EIO, because the system sets no errno for
// it and the loop would otherwise spin.
bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

/// A temporary that a running writer holds locked; a killed run's lock went with it.
bool InUse(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Tries the lock without waiting; EWOULDBLOCK means another open descriptor holds it. If the
    // try succeeds, the close below releases the lock again.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

FileRead Refuse(std::string error) {
    FileRead out;
    out.status = FileRead::Status::REFUSED;
    out.error = std::move(error);
    return out;
}

}  // namespace

// Goes by the owner of the folder itself, as stat follows links; a folder that cannot be looked up
// is passed over, so one not yet made is no objection.
std::optional<std::string> FolderOfAnotherUser(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0 && info.st_uid != ::geteuid()) {
            return folder;
        }
    }
    return std::nullopt;
}

void FlushFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string NotRegularFileText(uint32_t mode) {
    return "is not a regular file (" + KindOf(static_cast<mode_t>(mode)) + ")";
}

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only ENOENT counts as missing, which includes a link whose target is gone; other
        // failures are refusals, so callers can tell an absent file from an unreadable one.
        if (errno == ENOENT) {
            return {};
        }
        return Refuse("cannot be read: " + Reason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Refuse(NotRegularFileText(info.st_mode));
    }
    // Turns a large file away before reading it; a file of exactly maxBytes is accepted.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Refuse("is larger than " + SizeText(maxBytes));
    }
    // Non-blocking, so a FIFO swapped in after the check cannot hold the program up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Refuse("cannot be read: " + Reason(errno));
    }
    FileRead out;
    // The path may name something else by now, so the type is checked again on the descriptor, and
    // mode and owner are taken from the file actually read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refuse(NotRegularFileText(info.st_mode));
    }
    out.mode = static_cast<uint32_t>(info.st_mode & 07777);
    out.owner = static_cast<uint32_t>(info.st_uid);
    out.group = static_cast<uint32_t>(info.st_gid);
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            return Refuse("cannot be read: " + Reason(error));
        }
        if (n == 0) {
            break;
        }
        out.text.append(buffer.data(), static_cast<size_t>(n));
        // Checked again as the bytes arrive, since the file can grow after its size was looked up;
        // at most one buffer is read beyond the limit.
        if (out.text.size() > maxBytes) {
            ::close(fd);
            return Refuse("is larger than " + SizeText(maxBytes));
        }
    }
    ::close(fd);
    out.status = FileRead::Status::READ;
    return out;
}

std::optional<std::string> FollowTrustedLinks(const std::string& path, std::string* error) {
    std::string current = path;
    // Each round either returns or follows one link, so a loop of links ends in an error instead
    // of running forever. A chain of 39 links still resolves; the 40th uses up the last round.
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return current;  // the file itself, or nothing yet: a new file at this name
        }
        const fs::path folder = FolderOf(current);
        struct stat folderInfo {};
        const bool othersWrite = ::stat(folder.c_str(), &folderInfo) == 0 &&
                                 (folderInfo.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        // The rule of the kernel's protected links, applied whether or not it is on: in a
        // folder others can write, follow only links of this user or of the folder's owner.
        if (othersWrite && link.st_uid != ::geteuid() && link.st_uid != folderInfo.st_uid) {
            *error = "is a link owned by another user in a folder others can write";
            return std::nullopt;
        }
        std::error_code ec;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) {
            *error = "cannot be followed: " + ec.message();
            return std::nullopt;
        }
        // A relative target counts from the link's own folder, not the working folder: /data/cur
        // pointing to v2/a becomes /data/v2/a.
        current = (target.is_absolute() ? target : folder / target).string();
    }
    *error = "leads through too many links";
    return std::nullopt;
}

// Commit is not tried once Write has failed. OutputFile has removed its temporary by the time
// either returns false, so only the reason is left to pass on.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error) {
    std::optional<OutputFile> file = OutputFile::Create(path, error);
    if (!file) {
        return false;
    }
    if (!file->Write(bytes) || !file->Commit()) {
        *error = file->Error();
        return false;
    }
    return true;
}

void RemoveStaleTemporaries(const std::string& path) {
    const fs::path folder = FolderOf(path);
    const std::string base = fs::path(path).filename().string();
    const std::string old = base + ".tmp";
    const std::string prefix = base + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Besides the fixed old name, this takes the prefix plus the six characters mkostemp fills
        // in: for preferences.txt the prefix has 20 characters, so a match has 26. A change to the
        // template must be made here too.
        const bool ours = name == old || (name.size() == prefix.size() + 6 &&
                                          name.compare(0, prefix.size(), prefix) == 0);
        struct stat info {};
        // With lstat a link bearing such a name is seen as a link and left alone.
        if (ours && ::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && !InUse(it->path().string())) {
            ::unlink(it->path().c_str());
        }
    }
}

std::optional<std::string> WriteNewFile(const std::string& path, const std::string& suffix,
                                        std::string_view bytes) {
    // Written whole under a temporary name first (one the clean-up of path's temporaries
    // knows), then given its name by a link, which never replaces anything.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::optional<std::string> kept;
    // Tries the plain suffix, then "-1" up to "-99". Only a name already taken leads to another
    // try; any other error would meet the next name as well, so the loop stops. After a failed
    // write it does not run, and nothing is returned.
    for (int n = 0; written && n < 100 && !kept; ++n) {
        const std::string name = path + suffix + (n == 0 ? "" : "-" + std::to_string(n));
        // The link gives the finished file a second name, so unlinking the temporary afterwards
        // leaves the contents in place.
        if (::link(temporary.c_str(), name.c_str()) == 0) {
            kept = name;
        } else if (errno != EEXIST) {
            break;
        }
    }
    ::unlink(temporary.c_str());
    ::close(fd);
    if (kept) {
        FlushFolderOf(path);
    }
    return kept;
}

// Fields run from year to second, so the names sort by time. If the calendar conversion yields
// nothing, the zeroed tm prints as 19000100-000000.
std::string LocalTimeStamp() {
    const std::tm local = LocalCalendar(std::time(nullptr)).value_or(std::tm{});
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace bingo
