#include "platform/FilePreferenceStore.h"

#include <filesystem>

#include "platform/OutputFile.h"
#include "platform/PreferenceText.h"
#include "platform/SafeFile.h"

namespace bingo {

namespace {

std::string Named(const std::string& path) {
    return "the preference file " + path;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string path, DebugLog& log, FileLock lock,
                                         FileLock identity)
    : path_(std::move(path)), log_(log), lock_(std::move(lock)), original_(std::move(identity)) {}

FilePreferenceStore::Opened FilePreferenceStore::Open(const std::string& given, DebugLog& log) {
    Opened out;
    std::string why;
    const std::optional<std::string> path = FollowTrustedLinks(given, &why);
    if (!path) {
        out.error = Named(given) + " " + why;
        return out;
    }
    const FileRead read = ReadRegularFile(*path, maxBytes);
    if (read.status == FileRead::Status::REFUSED) {
        out.error = Named(*path) + " " + read.error;
        return out;
    }
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(*path).parent_path();
    if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec) {
        out.error = "cannot make the folder of " + Named(*path) + ": " + ec.message();
        return out;
    }
    bool busy = false;
    std::optional<FileLock> lock = FileLock::Take(*path + ".lock", &busy, &why);
    // The name's lock keeps apart runs of every build; the file's own keeps apart the names
    // of one file (a hard link, another spelling).
    std::optional<FileLock> identity =
        lock ? FileLock::TakeFile(*path, &busy, &why) : std::optional<FileLock>();
    if (!lock || !identity) {
        out.error = busy ? "the game is already running with " + Named(*path)
                         : "cannot lock " + Named(*path) + ": " + why;
        return out;
    }
    // Only now, with the lock held, is no other run writing a temporary of its own.
    RemoveStaleTemporaries(*path);

    out.store.reset(new FilePreferenceStore(*path, log, std::move(*lock), std::move(*identity)));
    FilePreferenceStore& store = *out.store;
    store.opened_ = read.text;
    const PreferenceText text = ParsePreferenceText(read.text);
    store.values_ = text.values;
    for (const int32_t line : text.damagedLines) {
        log.Write("prefs: " + *path + " line " + std::to_string(line) +
                  " is unreadable and was ignored");
    }
    if (!text.damagedLines.empty()) {
        // The defaults replace what could not be read at the next save: keep the old bytes,
        // or use nothing of the file.
        if (!store.KeepCopy()) {
            out.store.reset();
            out.error = Named(*path) +
                        " holds lines that cannot be read, and no copy of it could be kept "
                        "beside it";
            return out;
        }
        log.Write("prefs: kept a copy of the damaged " + *path + " as " + store.damagedCopy_);
    }
    return out;
}

std::optional<std::string> FilePreferenceStore::KeepCopy() {
    if (damagedCopy_.empty()) {
        const std::optional<std::string> copy =
            WriteNewFile(path_, ".damaged-" + LocalTimeStamp(), opened_);
        if (!copy) {
            log_.Write("prefs: could not keep a copy of " + path_);
            return std::nullopt;
        }
        damagedCopy_ = *copy;
    }
    return damagedCopy_;
}

int32_t FilePreferenceStore::GetInt(const std::string& key, int32_t fallback) {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void FilePreferenceStore::SetInt(const std::string& key, int32_t value) {
    const PreferenceEntry entry{key, value};
    SetInts({&entry, 1});
}

void FilePreferenceStore::SetInts(std::span<const PreferenceEntry> entries) {
    bool changed = false;
    for (const PreferenceEntry& entry : entries) {
        changed = Store(entry.key, entry.value) || changed;
    }
    if (changed || !saveError_.empty()) {
        WriteFile();  // unchanged values spare the disk a rewrite, unless the last one failed
    }
}

bool FilePreferenceStore::Store(std::string_view key, int32_t value) {
    if (!ValidPreferenceKey(key)) {
        log_.Write("prefs: refused to store a key that the file cannot hold: " + std::string(key));
        return false;
    }
    const auto [it, added] = values_.try_emplace(std::string(key), value);
    if (!added && it->second == value) {
        return false;
    }
    it->second = value;
    return true;
}

void FilePreferenceStore::WriteFile() {
    std::string error;
    std::optional<OutputFile> file = OutputFile::Create(path_, &error);
    // The lock on the file passes to the new one before it takes the file's name.
    const bool ok = file && file->Write(FormatPreferenceText(values_)) && file->Commit(&identity_);
    if (file && !ok) {
        error = file->Error();
    }
    // One line when saving stops working and one when it works again, not one per save.
    if (!ok && saveError_.empty()) {
        log_.Write("prefs: could not save " + path_ + ": " + error);
    } else if (ok && !saveError_.empty()) {
        log_.Write("prefs: saved " + path_ + " again");
    }
    saveError_ = ok ? "" : error;
}

}  // namespace bingo
