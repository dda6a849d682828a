#pragma once

#include <map>
#include <string>

#include "platform/DebugLog.h"
#include "platform/PreferenceStore.h"

namespace bingo {

/// Preferences in a small text file of "KEY=VALUE" lines. Every change replaces the file
/// atomically (temporary file, flush to disk, rename), so a crash never leaves it half
/// written. Whatever the file holds is outside input: a line that cannot be read is
/// skipped with one debug-log line, and its key then takes its default.
class FilePreferenceStore final : public PreferenceStore {
public:
    FilePreferenceStore(std::string path, DebugLog& log);

    int32_t GetInt(const std::string& key, int32_t fallback) override;
    void SetInt(const std::string& key, int32_t value) override;

    const std::string& Path() const { return path_; }

private:
    void Load();
    void ParseLine(const std::string& line, int32_t lineNumber);
    bool WriteFile();

    std::string path_;
    DebugLog& log_;
    std::map<std::string, int32_t> values_;
};

}  // namespace bingo
