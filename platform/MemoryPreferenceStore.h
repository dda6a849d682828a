#pragma once

#include <map>
#include <string>

#include "platform/PreferenceStore.h"

namespace bingo {

/// A preference store that lives only as long as the object: for tests and the simulator.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    int32_t GetInt(const std::string& key, int32_t fallback) override;
    void SetInt(const std::string& key, int32_t value) override;

    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    /// How many SetInt calls were made, to check that nothing was saved.
    int32_t WriteCount() const { return writes_; }

private:
    std::map<std::string, int32_t> values_;
    int32_t writes_ = 0;
};

}  // namespace bingo
