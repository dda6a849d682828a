#pragma once

#include <map>
#include <memory>
#include <optional>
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
    /// takes the lock beside the file and the lock on the file itself (so that a second name
    /// of the same file is the same game), removes temporaries of killed runs and reads the
    /// keys. A line that cannot be read gives its key's default, as a missing key does, and
    /// a copy of the damaged file is kept beside it before anything is written; when no copy
    /// can be kept, the file is not opened.
    static Opened Open(const std::string& path, DebugLog& log);

    int32_t GetInt(const std::string& key, int32_t fallback) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetInts(std::span<const PreferenceEntry> entries) override;

    /// The file written: the path given, with its links followed.
    const std::string& Path() const { return path_; }
    /// The copy kept of a damaged file when it was opened; empty when the file was sound.
    const std::string& DamagedCopy() const { return damagedCopy_; }
    /// Keeps a copy of the file as it was opened beside it, as for a damaged one, before
    /// something replaces what it held: the copy's name, or nothing when none could be made.
    /// A file already copied is not copied again.
    std::optional<std::string> KeepCopy();

    /// Why the last save failed; empty when it succeeded (or none was needed yet). Each
    /// change tries again, whether or not it changes a value.
    std::string SaveError() const override { return saveError_; }

private:
    FilePreferenceStore(std::string path, DebugLog& log, FileLock lock, FileLock identity);
    bool Store(std::string_view key, int32_t value);
    void WriteFile();

    std::string path_;
    DebugLog& log_;
    FileLock lock_;
    /// Held on the file itself: as it was opened, for the whole run (a name linked to it
    /// before the run is the same game), and as the last save left it, passed on to each new
    /// file a save puts in its place.
    FileLock original_;
    FileLock identity_;
    std::map<std::string, int32_t> values_;
    /// The file's bytes as it was opened.
    std::string opened_;
    std::string damagedCopy_;
    std::string saveError_;
};

}  // namespace bingo
