/*
 * Feeds a seeded generator's output to a stream as raw bytes, a block at a time, until the asked
 * words are written or the stream fails.
 */
#include "app/sim/RngStream.h"

#include <array>

#include "platform/XoshiroRandom.h"

namespace bingo {

void WriteRngStream(uint64_t seed, std::ostream& out, int64_t words) {
    XoshiroRandom random(seed);
    std::array<char, 1 << 16> block{};
    constexpr int64_t perBlock = block.size() / 4;
    while (words != 0 && out) {
        // 20000 words go out as blocks of 16384 and 3616; a negative count is never lowered, so it
        // fills whole blocks until the stream fails.
        const int64_t count = words < 0 ? perBlock : std::min(words, perBlock);
        for (int64_t i = 0; i < count; ++i) {
            // The bounded draws read only these bits.
            const auto word = static_cast<uint32_t>(random.Next() >> 32);
            for (int b = 0; b < 4; ++b) {
                block[static_cast<size_t>(4 * i + b)] = static_cast<char>(word >> (8 * b));
            }
        }
        out.write(block.data(), static_cast<std::streamsize>(4 * count));
        out.flush();
        if (words > 0) {
            words -= count;
        }
    }
}

}  // namespace bingo
