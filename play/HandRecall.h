#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DebugLog.h"
#include "play/HandRecord.h"

namespace bingo {

/// The last hands played, as a gaming machine keeps them so that a disputed hand can be
/// shown again: at most kCapacity, oldest first, kept in a small text file beside the
/// preference file. Every change replaces the file in one step; a file that cannot be read
/// is kept aside under a dated name and the recall starts empty, the balance untouched.
class HandRecall {
public:
    static constexpr size_t kCapacity = 20;
    static constexpr size_t kFileBytesMax = 256 * 1024;

    /// A recall kept in memory only.
    HandRecall() = default;

    /// The recall kept in the file at path (its links followed where the player can trust
    /// them). notice, when given, receives one line for the player when the file had to be
    /// set aside, or could not be used and the recall stays in memory; the log receives it
    /// too. A file that cannot be read is never written over before a copy of it is kept.
    static HandRecall Open(const std::string& path, DebugLog& log, std::string* notice);

    /// Adds a hand that has just closed, dropping the oldest beyond kCapacity, and saves.
    void Add(const HandRecord& hand);

    const std::deque<HandRecord>& Hands() const { return hands_; }
    const std::string& Path() const { return path_; }
    /// Why the last save failed; empty when it succeeded. The next hand tries again.
    const std::string& SaveError() const { return saveError_; }

    /// The file's text for hands, and the hands a text holds (nothing when any line of it
    /// cannot be read).
    static std::string Format(const std::deque<HandRecord>& hands);
    static std::optional<std::deque<HandRecord>> Parse(std::string_view text);

private:
    void Save();

    std::string path_;
    DebugLog* log_ = nullptr;
    std::deque<HandRecord> hands_;
    std::string saveError_;
};

}  // namespace bingo
