// The careful file operations for systems without the POSIX calls (Windows): the same
// promises where std::filesystem and stdio can keep them. Not built on Linux or macOS, which
// take platform/SafeFile.cpp.
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/OutputFile.h"
#include "platform/SystemClock.h"

namespace bingo {

namespace {

namespace fs = std::filesystem;

// Bounds the walk when links form a loop.
constexpr int kMaxLinks = 40;

// A unique_ptr calls its deleter only for a non-null pointer, so fclose never gets null.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::string KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        default:
            return "not a plain file";
    }
}

// Only whole multiples are shortened: 2097152 reads "2 MiB", while 2097153 reads "2097153 bytes".
std::string SizeText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

// A bare file name has an empty parent path, which cannot be listed as a folder, so "." takes its
// place.
fs::path FolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

FileRead Refuse(std::string error) {
    FileRead out;
    out.status = FileRead::Status::REFUSED;
    out.error = std::move(error);
    return out;
}

/// Writes all of bytes and closes the file; false, with errno set, on any short step.
bool WriteAndClose(std::FILE* file, std::string_view bytes) {
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // The file is closed whether or not the write succeeded, and fclose may change errno. The
    // write's own code is kept and put back, so that the caller sees the first failure.
    const int failure = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) {
        errno = failure;
    }
    return written && closed;
}

/// A new file at name, created exclusively ("x": never over an existing file or link).
std::FILE* CreateNew(const std::string& name) {
    return std::fopen(name.c_str(), "wbx");
}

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

std::optional<std::string> FolderOfAnotherUser(const std::vector<std::string>& folders) {
    static_cast<void>(folders);  // the system keeps each user's folders to that user
    return std::nullopt;
}

void FlushFolderOf(const std::string& path) {
    static_cast<void>(path);  // the system keeps a rename without being asked
}

std::string NotRegularFileText(uint32_t mode) {
    static_cast<void>(mode);
    return "is not a regular file";
}

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, which may be set for a missing path as well. A missing file gives a
    // default result without error text, unlike the refusals below.
    if (status.type() == fs::file_type::not_found) {
        return {};
    }
    if (ec) {
        return Refuse("cannot be read: " + ec.message());
    }
    // Checked before opening, since opening or reading a FIFO or a device could block or never
    // end.
    if (status.type() != fs::file_type::regular) {
        return Refuse("is not a regular file (" + KindOf(status.type()) + ")");
    }
    const uintmax_t size = fs::file_size(path, ec);
    // An early way out that spares reading a large file. A size that cannot be told is no refusal;
    // the count in the loop still holds the limit.
    if (!ec && size > maxBytes) {
        return Refuse("is larger than " + SizeText(maxBytes));
    }
    File file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        return Refuse(std::string("cannot be read: ") + std::strerror(errno));
    }
    FileRead out;
    out.mode = static_cast<uint32_t>(status.permissions() & fs::perms::mask);
    std::vector<char> buffer(64 * 1024);
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        out.text.append(buffer.data(), got);
        // The file may have grown since its size was taken, so the limit is checked on the bytes
        // read. At most one buffer of 64 KiB is read past it.
        if (out.text.size() > maxBytes) {
            return Refuse("is larger than " + SizeText(maxBytes));
        }
    }
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(file.get()) != 0) {
        return Refuse("cannot be read");
    }
    // Set last, so that text read in part is never marked as READ.
    out.status = FileRead::Status::READ;
    return out;
}

std::optional<std::string> FollowTrustedLinks(const std::string& path, std::string* error) {
    // Links here are made by their owner only (Windows asks for a privilege), so none is
    // planted by another user: each is followed.
    std::string current = path;
    // Each link takes one round and the final check takes another, so a chain of 39 links resolves
    // and one of 40 fails.
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        std::error_code ec;
        // A path that does not exist is no link either and is returned as it is, which lets
        // callers resolve a file they are about to create.
        if (!fs::is_symlink(fs::symlink_status(current, ec))) {
            return current;
        }
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) {
            *error = "cannot be followed: " + ec.message();
            return std::nullopt;
        }
        // A relative target counts from the folder holding the link, not from the working
        // directory: a link a/b to c leads to a/c.
        current = (target.is_absolute() ? target : FolderOf(current) / target).string();
    }
    *error = "leads through too many links";
    return std::nullopt;
}

// The old content stays whole until Commit renames the finished temporary over it. On an earlier
// failure OutputFile removes the temporary.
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
        // For a base of "p.txt" this matches "p.txt.tmp" and "p.txt.tmp-ab12cd", but not
        // "p.txt.tmp-backup1", whose suffix has seven characters.
        const bool ours = name == old || (name.size() == prefix.size() + 6 &&
                                          name.compare(0, prefix.size(), prefix) == 0);
        // Kept apart from ec, which steers the loop: one file that cannot be examined or removed
        // must not end the sweep.
        std::error_code kind;
        // The link itself is examined, not its target, so a link with a matching name is left
        // alone.
        if (ours && fs::is_regular_file(fs::symlink_status(it->path(), kind))) {
            fs::remove(it->path(), kind);
        }
    }
}

std::optional<std::string> WriteNewFile(const std::string& path, const std::string& suffix,
                                        std::string_view bytes) {
    // With the suffix ".old" the names tried are path.old, path.old-1 and so on to path.old-99;
    // when all are taken the result is nothing.
    for (int n = 0; n < 100; ++n) {
        const std::string name = path + suffix + (n == 0 ? "" : "-" + std::to_string(n));
        std::error_code ec;
        // Looking without following links makes a dangling link count as a taken name.
        if (fs::exists(fs::symlink_status(name, ec))) {
            continue;
        }
        std::FILE* file = CreateNew(name);
        // Creation is exclusive, so a file that appeared since the check is not overwritten; that
        // or any other failure ends the search.
        if (file == nullptr) {
            return std::nullopt;
        }
        if (!WriteAndClose(file, bytes)) {
            // A partial file is removed, so a returned name stands for a file that took all the
            // bytes.
            std::remove(name.c_str());
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

std::string LocalTimeStamp() {
    const std::tm local = LocalCalendar(std::time(nullptr)).value_or(std::tm{});
    char text[32];
    // The fields run from year to second with leading zeros, so stamps with four-digit years sort
    // as text in order of local time. Such a stamp takes 15 characters and a null.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace bingo
