#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/DebugLog.h"
#include "platform/FileLock.h"
#include "platform/PreferenceStore.h"

namespace bingo {

/// Preferences in a small text file of "KEY=VALUE" lines, the player's balance among them.
/// Opening it refuses what must not be overwritten and locks it for this program's life;
/// every change then replaces the whole file in one step (see ReplaceFile), so no crash
/// can separate keys that change together or leave the file half written.
class FilePreferenceStore final : public PreferenceStore {
public:
    /// Files above this size are no preference file of ours.
    static constexpr size_t maxBytes = size_t{1} << 20;

    struct Opened {
        std::unique_ptr<FilePreferenceStore> store;
        /// Why there is no store, naming the file: another run holds it, it cannot be read,
        /// or it is no regular file (a folder, device, FIFO, socket or untrusted link).
        std::string error;
    };

    /// Opens the file at path: follows links the player can trust, creates the folder,
    /// takes the lock beside the file, removes temporaries of killed runs and reads the
    /// keys. A line that cannot be read gives its key's default, as a missing key does, and
    /// a copy of the damaged file is kept beside it before anything is written.
    static Opened Open(const std::string& path, DebugLog& log);

    int32_t GetInt(const std::string& key, int32_t fallback) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetInts(std::span<const PreferenceEntry> entries) override;

    /// The file written: the path given, with its links followed.
    const std::string& Path() const { return path_; }
    /// The copy kept of a damaged file when it was opened; empty when the file was sound.
    const std::string& DamagedCopy() const { return damagedCopy_; }

private:
    FilePreferenceStore(std::string path, DebugLog& log, FileLock lock);
    bool Store(std::string_view key, int32_t value);
    void WriteFile();

    std::string path_;
    DebugLog& log_;
    FileLock lock_;
    std::map<std::string, int32_t> values_;
    std::string damagedCopy_;
    bool saving_ = true;  // false after a failed save, until one succeeds again
};

}  // namespace bingo
