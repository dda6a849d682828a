/*
 * Feeds the code under test a prepared list of numbers through a read position that only moves
 * forward.
 */
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace bingo {

int32_t ScriptedRandom::Range(int32_t min, int32_t max) {
    if (next_ >= values_.size()) {
        ADD_FAILURE() << "ScriptedRandom ran out after " << next_ << " values (asked for [" << min
                      << ", " << max << "))";
        // The failure is not fatal, so the caller goes on with the lower bound.
        return min;
    }
    // Consumed before the check, so a rejected value counts as used and the reported draw number
    // starts at 1.
    const int32_t value = values_[next_++];
    if (value < min || value >= max) {
        ADD_FAILURE() << "ScriptedRandom value " << value << " (draw " << next_ << ") is outside ["
                      << min << ", " << max << ")";
        return min;
    }
    return value;
}

void ScriptedRandom::Push(std::initializer_list<int32_t> values) {
    values_.insert(values_.end(), values);
}

void ScriptedRandom::Push(const std::vector<int32_t>& values) {
    values_.insert(values_.end(), values.begin(), values.end());
}

}  // namespace bingo
