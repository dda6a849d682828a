#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bingo {

/// One key and its value, for a change of several keys at once.
struct PreferenceEntry {
    std::string_view key;
    int32_t value = 0;
};

/// Persistent store of named signed 32-bit integers.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The stored value of key, or fallback when the key is missing or unreadable.
    virtual int32_t GetInt(const std::string& key, int32_t fallback) = 0;

    /// Stores value under key; when it reaches the disk is the store's own affair.
    virtual void SetInt(const std::string& key, int32_t value) = 0;

    /// Stores every entry, in order, as one change: a store that keeps a file writes them
    /// together, so no crash can keep some and lose the others.
    virtual void SetInts(std::span<const PreferenceEntry> entries) {
        for (const PreferenceEntry& entry : entries) {
            SetInt(std::string(entry.key), entry.value);
        }
    }

    /// Why the last save did not reach lasting storage; empty while saves work.
    virtual std::string SaveError() const { return {}; }
};

}  // namespace bingo
