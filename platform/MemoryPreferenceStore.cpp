/*
 * Keeps preferences in a map in memory; SetInt counts a write even when the stored value stays the
 * same.
 */
#include "platform/MemoryPreferenceStore.h"

namespace bingo {

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t fallback) {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    ++writes_;
}

}  // namespace bingo
