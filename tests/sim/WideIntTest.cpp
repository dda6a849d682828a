#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "app/sim/WideInt.h"

namespace bingo {
namespace {

#ifdef __SIZEOF_INT128__
__extension__ typedef __int128 Builtin;
__extension__ typedef unsigned __int128 BuiltinBits;

void ExpectSame(const WideInt& wide, Builtin builtin) {
    const auto bits = static_cast<BuiltinBits>(builtin);
    EXPECT_EQ(wide.LowWord(), static_cast<uint64_t>(bits));
    EXPECT_EQ(wide.HighWord(), static_cast<uint64_t>(bits >> 64));
    EXPECT_EQ(static_cast<long double>(wide), static_cast<long double>(builtin));
}

// The stand-in for compilers without __int128 must add and multiply exactly as the built-in
// type does, or the simulator's intervals would differ between systems.
TEST(WideIntTest, SumsOfProductsMatchTheBuiltInType) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const std::vector<int64_t> values = {
        0,         1,          -1,   2,    -2,       0xFFFFFFFF, -0xFFFFFFFFLL, 0x100000000LL,
        123456789, -987654321, kMax, kMin, kMax - 1, kMin + 1,   3037000499,    -3037000500};
    WideInt wide;
    Builtin builtin = 0;
    for (const int64_t a : values) {
        for (const int64_t b : values) {
            SCOPED_TRACE(testing::Message() << a << " * " << b);
            const WideInt product = WideInt(a) * b;
            const Builtin expected = static_cast<Builtin>(a) * b;
            ExpectSame(product, expected);
            wide += product;  // sums that carry across the words, up and down
            builtin += expected;
            ExpectSame(wide, builtin);
        }
    }
    // Wide values times a 64-bit one wrap as the built-in type does.
    const WideInt big = WideInt(kMax) * kMax;
    const BuiltinBits wrapped =
        static_cast<BuiltinBits>(kMax) * kMax * static_cast<BuiltinBits>(-3);
    ExpectSame(big * -3, static_cast<Builtin>(wrapped));
    EXPECT_FALSE(big == WideInt(kMax) * kMin);
}
#endif

}  // namespace
}  // namespace bingo
