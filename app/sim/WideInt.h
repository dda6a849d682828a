#pragma once

#include <cstdint>

namespace bingo {

/// A signed 128-bit integer for compilers without __int128 (MSVC), with just what the
/// simulator's exact sums of squares need: two's complement in two 64-bit words, so sums and
/// products wrap exactly as the built-in type's do.
class WideInt {
public:
    constexpr WideInt() = default;
    constexpr WideInt(int64_t value)  // NOLINT: converts like the built-in type
        : low_(static_cast<uint64_t>(value)), high_(value < 0 ? ~uint64_t{0} : 0) {}

    constexpr WideInt& operator+=(const WideInt& other) {
        const uint64_t low = low_ + other.low_;
        high_ += other.high_ + (low < low_ ? 1 : 0);
        low_ = low;
        return *this;
    }

    friend constexpr WideInt operator*(const WideInt& a, int64_t b) {
        const WideInt wide(b);
        WideInt product = FullProduct(a.low_, wide.low_);
        product.high_ += a.high_ * wide.low_ + a.low_ * wide.high_;
        return product;
    }

    explicit operator long double() const {
        const bool negative = (high_ >> 63) != 0;
        WideInt magnitude = *this;
        if (negative) {
            magnitude.low_ = ~low_ + 1;
            magnitude.high_ = ~high_ + (magnitude.low_ == 0 ? 1 : 0);
        }
        const long double value =
            static_cast<long double>(magnitude.high_) * 18446744073709551616.0L +
            static_cast<long double>(magnitude.low_);
        return negative ? -value : value;
    }

    bool operator==(const WideInt&) const = default;

    /// The two's complement words.
    constexpr uint64_t LowWord() const { return low_; }
    constexpr uint64_t HighWord() const { return high_; }

private:
    /// The whole 128-bit product of two 64-bit words, from their 32-bit halves.
    static constexpr WideInt FullProduct(uint64_t a, uint64_t b) {
        const uint64_t mask = 0xFFFFFFFFu;
        const uint64_t ll = (a & mask) * (b & mask);
        const uint64_t lh = (a & mask) * (b >> 32);
        const uint64_t hl = (a >> 32) * (b & mask);
        const uint64_t hh = (a >> 32) * (b >> 32);
        const uint64_t middle = (ll >> 32) + (lh & mask) + (hl & mask);
        WideInt out;
        out.low_ = (middle << 32) | (ll & mask);
        out.high_ = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
        return out;
    }

    uint64_t low_ = 0;
    uint64_t high_ = 0;
};

}  // namespace bingo
