// The careful output file for systems without the POSIX calls (Windows): a new file made with
// stdio's exclusive mode, renamed over the target when complete. Not built on Linux or macOS,
// which take platform/OutputFile.cpp.
#include "platform/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/SafeFile.h"

namespace bingo {

namespace {

namespace fs = std::filesystem;

// RemoveStaleTemporaries recognises leftovers by a suffix of exactly six characters, so the length
// here and the length there must change together.
std::string RandomSuffix() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += kLetters[entropy() % (sizeof kLetters - 1)];
    }
    return suffix;
}

}  // namespace

// Links are resolved first, so that a later rename replaces the file a link leads to and not the
// link. A target that does not exist yet passes.
std::optional<std::string> OutputFile::Target(const std::string& path, std::string* error) {
    std::optional<std::string> target = FollowTrustedLinks(path, error);
    if (!target) {
        return std::nullopt;
    }
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(*target, ec);
    if (!ec && fs::exists(status) && status.type() != fs::file_type::regular) {
        *error = status.type() == fs::file_type::directory ? "is not a regular file (a folder)"
                                                           : "is not a regular file";
        return std::nullopt;
    }
    return target;
}

std::optional<OutputFile> OutputFile::Create(const std::string& path, std::string* error) {
    const std::optional<std::string> target = Target(path, error);
    if (!target) {
        return std::nullopt;
    }
    // Mode "x" fails on a name already taken, and the next round tries another. The temporary lies
    // beside the target, which keeps the final rename within one folder.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = *target + ".tmp-" + RandomSuffix();
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) {
            return OutputFile(-1, file, *target, std::move(temporary));
        }
    }
    *error = std::strerror(errno);
    return std::nullopt;
}

// The source is left with a null file_, which keeps its destructor from deleting the temporary
// that now belongs here.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      file_(std::exchange(other.file_, nullptr)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      error_(std::move(other.error_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        // Output still unfinished in this object is closed and deleted before the other's takes
        // its place.
        Discard();
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::exchange(other.file_, nullptr);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        error_ = std::move(other.error_);
    }
    return *this;
}

OutputFile::~OutputFile() {
    Discard();
}

// A non-null file_ means that an uncommitted temporary is on disk. It is closed before removal
// because Windows does not normally delete a file that stdio holds open.
void OutputFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        std::remove(temporary_.c_str());
        file_ = nullptr;
    }
}

// After a failure file_ is null, so later calls to Write and Commit return false at once and the
// first error text stays.
bool OutputFile::Fail(int error) {
    error_ = std::strerror(error);
    Discard();
    return false;
}

bool OutputFile::Write(std::string_view bytes) {
    if (file_ == nullptr) {
        return false;
    }
    // Flushing on each write brings a full disk to light here, where it can still be reported with
    // the write that caused it.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fflush(file_) != 0) {
        return Fail(errno);
    }
    return true;
}

bool OutputFile::Commit(FileLock* held) {
    if (file_ == nullptr) {
        return false;
    }
    // Clearing file_ first disarms Discard: from here on this method removes the temporary itself
    // on failure.
    std::FILE* file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
        // Saved because remove may change errno.
        const int failure = errno;
        std::remove(temporary_.c_str());
        error_ = std::strerror(failure);
        return false;
    }
    std::error_code ec;
    const fs::file_status old = fs::status(target_, ec);
    // Permissions are set before the rename, so the target never appears with different ones. A
    // replaced file passes on its own; a new one is for its owner to read and write. The rename
    // sets ec afresh, so it alone decides the outcome.
    fs::permissions(temporary_,
                    !ec && old.type() == fs::file_type::regular
                        ? old.permissions()
                        : fs::perms::owner_read | fs::perms::owner_write,
                    ec);
    fs::rename(temporary_, target_, ec);  // replaces the target in one step
    if (ec) {
        std::remove(temporary_.c_str());
        error_ = ec.message();
        return false;
    }
    static_cast<void>(held);  // the lock here is a file held open with sharing denied
    return true;
}

}  // namespace bingo
