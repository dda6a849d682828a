#pragma once

#include <cstdint>
#include <string>

namespace bingo {

/// Persistent store of named signed 32-bit integers.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    /// The stored value of key, or fallback when the key is missing or unreadable.
    virtual int32_t GetInt(const std::string& key, int32_t fallback) = 0;

    /// Stores value under key; when it reaches the disk is the store's own affair.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
};

}  // namespace bingo
