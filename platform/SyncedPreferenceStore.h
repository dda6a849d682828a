#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "platform/PreferenceStore.h"

namespace bingo {

/// A preference store that runs a function after every save of the store it wraps, for a
/// platform whose files need one more step to last (PersistFiles in a browser).
class SyncedPreferenceStore final : public PreferenceStore {
public:
    /// `store` is not owned and must outlive this one.
    SyncedPreferenceStore(PreferenceStore& store, std::function<void()> afterSave)
        : store_(store), afterSave_(std::move(afterSave)) {}

    int32_t GetInt(const std::string& key, int32_t fallback) override {
        return store_.GetInt(key, fallback);
    }
    void SetInt(const std::string& key, int32_t value) override {
        store_.SetInt(key, value);
        Saved();
    }
    /// Still one change of the wrapped store, followed by one run of the function.
    void SetInts(std::span<const PreferenceEntry> entries) override {
        store_.SetInts(entries);
        Saved();
    }
    std::string SaveError() const override { return store_.SaveError(); }

private:
    void Saved() {
        if (afterSave_) {
            afterSave_();
        }
    }

    PreferenceStore& store_;
    std::function<void()> afterSave_;
};

}  // namespace bingo
