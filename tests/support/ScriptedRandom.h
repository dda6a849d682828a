#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/RandomSource.h"

namespace bingo {

/// A random source that hands out a fixed list of values in order. Running out, or a value
/// outside the requested [min, max), fails the current test loudly and returns min.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int32_t> values) : values_(values) {}
    explicit ScriptedRandom(std::vector<int32_t> values) : values_(std::move(values)) {}

    int32_t Range(int32_t min, int32_t max) override;

    /// Appends more values to the script.
    void Push(std::initializer_list<int32_t> values);
    void Push(const std::vector<int32_t>& values);

    size_t Remaining() const { return values_.size() - next_; }
    size_t Used() const { return next_; }

private:
    std::vector<int32_t> values_;
    size_t next_ = 0;
};

}  // namespace bingo
