/*
 * Writes a file by way of a temporary beside it: Create settles the target and opens the
 * temporary, Write appends to it, and Commit flushes it and renames it into place. A descriptor of
 * 0 or more marks a writer still open; after Commit, Discard or a move it is -1, and Write and
 * Commit then return false. Their failures go through Fail, which keeps the reason and drops the
 * temporary, so no later step can put incomplete bytes under the target's name.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/SafeFile.h"

namespace bingo {

namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

std::optional<std::string> OutputFile::Target(const std::string& path, std::string* error) {
    std::optional<std::string> target = FollowTrustedLinks(path, error);
    if (!target) {
        return std::nullopt;
    }
    struct stat info {};
    // The links are already followed, so lstat looks at the target itself; a missing target
    // passes, since a new file may be made there.
    if (::lstat(target->c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        *error = NotRegularFileText(info.st_mode);
        return std::nullopt;
    }
    const std::string folder = FolderOf(*target);
    // Making the temporary and renaming it need write and search rights on the folder, not on the
    // old file.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        *error = "cannot be written in its folder: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    return target;
}

std::optional<OutputFile> OutputFile::Create(const std::string& path, std::string* error) {
    const std::optional<std::string> target = Target(path, error);
    if (!target) {
        return std::nullopt;
    }
    std::string temporary = *target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // O_EXCL: never through a link
    if (fd < 0) {
        *error = std::strerror(errno);
        return std::nullopt;
    }
    // Held while this run writes it, so that the clean-up of killed runs' leftovers passes
    // it by; and once it is renamed into place, it is the lock on the file itself.
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat old {};
    if (::stat(target->c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_uid == ::geteuid()) {
        ::fchmod(fd, old.st_mode & 07777);  // another user's file lends nothing to ours
    }
    return OutputFile(fd, nullptr, *target, std::move(temporary));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      error_(std::move(other.error_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        // Drops the file this object was still writing, or its descriptor would leak and its
        // temporary stay behind.
        Discard();
        fd_ = std::exchange(other.fd_, -1);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        error_ = std::move(other.error_);
    }
    return *this;
}

OutputFile::~OutputFile() {
    Discard();
}

void OutputFile::Discard() {
    // After Commit temporary_ still holds its old name; only the -1 in fd_ keeps the destructor
    // from unlinking it.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
        fd_ = -1;
    }
}

bool OutputFile::Fail(int error) {
    error_ = std::strerror(error);
    Discard();
    return false;
}

bool OutputFile::Write(std::string_view bytes) {
    if (fd_ < 0) {
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return Fail(n == 0 ? EIO : errno);
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

bool OutputFile::Commit(FileLock* held) {
    if (fd_ < 0) {
        return false;
    }
    // Flushed before the rename, so that after a crash the target's name does not stand for
    // contents that never reached the disk.
    if (::fsync(fd_) != 0) {
        return Fail(errno);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return Fail(errno);
    }
    FlushFolderOf(target_);
    // The lock lives with the open descriptor: handing it to held keeps the lock, closing it lets
    // go.
    const int fd = std::exchange(fd_, -1);
    if (held != nullptr) {
        *held = FileLock::Holding(fd);
    } else {
        ::close(fd);
    }
    return true;
}

}  // namespace bingo
