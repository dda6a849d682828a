#include "model/HandKernel.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "model/CardTable.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BINGO_X86_LEVELS 1
#endif

namespace bingo {

namespace {

constexpr uint32_t kCard = 0x7FFF;

// The bodies are templates over an instruction set's few own steps (Portable below, Avx2 and
// Avx512 further down). Each level's entry points are flattened, so the body and its steps
// are built together for that level's instructions.

/// What the open cards add up while they are written.
template <class Isa>
struct Totals {
    HandSums sums;
    typename Isa::KindCells cells{};
    uint32_t prize = 0;
    uint32_t value = 0;
    uint32_t patterns = 0;
    uint32_t steerable = 0;
};

template <class Isa>
inline uint64_t MarkBody(const std::array<uint8_t, 60>& balls, int count,
                         const BallPlaces& places) {
    const int last = std::clamp(count, 0, 60);
    // Four chains of ORs, so that the look-ups overlap.
    uint64_t a = 0;
    uint64_t b = 0;
    uint64_t c = 0;
    uint64_t d = 0;
    int p = 0;
    for (; p + 4 <= last; p += 4) {
        a |= places.bit[balls[p]];
        b |= places.bit[balls[p + 1]];
        c |= places.bit[balls[p + 2]];
        d |= places.bit[balls[p + 3]];
    }
    for (; p < last; ++p) {
        a |= places.bit[balls[p]];
    }
    return (a | b) | (c | d);
}

/// One open card's table rows.
struct CardRows {
    uint32_t m;
    uint64_t e;
    const PaidSet* paid;
    const GoodSet* good;
};

inline CardRows Rows(uint32_t m) {
    const uint64_t e = kCardTable.entries[m];
    return {m, e, &kCardTable.paid[CardTable::PaidIndex(e)],
            &kCardTable.good[CardTable::GoodIndex(e)]};
}

/// Adds a card to the totals: what the hand's bookkeeping waits for.
template <class Isa>
inline void AddCard(const CardRows& r, Totals<Isa>& t) {
    Isa::AddKindCells(*r.good, t.cells);
    t.sums.paidKinds += r.paid->kindCounts;
    t.sums.goodKinds += r.good->kindCountsLow | (uint64_t{r.good->kindCountsHigh} << 32);
    t.steerable |= r.paid->steerable;
    t.prize += r.paid->prize;
    t.value += r.good->value;
    t.patterns |= r.paid->patterns;
}

// The vector paths write a record's first eight fields as one vector, in this order.
static_assert(offsetof(BingoCardResult, maskPrize) == 4 &&
              offsetof(BingoCardResult, maskMark) == 8 && offsetof(BingoCardResult, prize) == 12 &&
              offsetof(BingoCardResult, maskGoodId) == 16 &&
              offsetof(BingoCardResult, maskPrizeId) == 20 &&
              offsetof(BingoCardResult, maskMaskId) == 24 &&
              offsetof(BingoCardResult, maskMaskGoodId) == 28);

/// Writes an open card's record.
template <class Isa>
inline void WriteCard(const CardRows& r, uint32_t bet, uint32_t scale, BingoCardResult& card) {
    Isa::CardWins(*r.good, scale, card);
    Isa::CardHeader(r, bet, card);
}

template <class Isa>
inline void OpenCard(uint32_t m, uint32_t bet, uint32_t scale, BingoCardResult& card,
                     Totals<Isa>& t) {
    const CardRows r = Rows(m);
    AddCard(r, t);
    WriteCard<Isa>(r, bet, scale, card);
}

template <class Isa>
inline HandSums EvaluateBody(uint64_t marks, int open, uint32_t bet, bool extra, bool canJack,
                             SlotResult& out) {
    Totals<Isa> t;
    const uint32_t scale = extra ? bet : 0;
    auto cardMarks = [marks](int n) { return static_cast<uint32_t>(marks >> (16 * n)) & kCard; };
    if (open >= 4) {
        // The simulator's case, without a test per card: the four cards' rows first, then
        // their sums, on which the hand's next decisions wait, then the records.
        const std::array<CardRows, 4> rows = {Rows(cardMarks(0)), Rows(cardMarks(1)),
                                              Rows(cardMarks(2)), Rows(cardMarks(3))};
        for (const CardRows& r : rows) {
            AddCard(r, t);
        }
        for (int n = 0; n < 4; ++n) {
            WriteCard<Isa>(rows[n], bet, scale, out.cards[n]);
        }
    } else {
        for (int n = 0; n < 4; ++n) {
            if (n < open) {
                OpenCard(cardMarks(n), bet, scale, out.cards[n], t);
            } else {
                out.cards[n] = BingoCardResult{};
                out.cards[n].maskMark = cardMarks(n);
            }
        }
    }
    if (!extra) {
        t.sums.goodKinds = 0;
        t.value = 0;
    }
    t.sums.paidKinds |= t.steerable != 0 ? HandSums::kSteerable : 0;
    Isa::StoreKindCells(t.cells, out.maskPrizeGood);
    Isa::StoreCounts(t.sums.goodKinds, out.goodCount);
    Isa::StoreCounts(t.sums.paidKinds, out.prizeCount);
    out.prizeTotal = t.prize * bet;
    out.maskMaskId = t.patterns;
    out.goodTotal = t.value * bet;
    out.jackpot1 = canJack && HandSums::Count(t.sums.paidKinds, 0) != 0 ? 1 : 0;
    return t.sums;
}

/// Range(0, 60) redraws when the low half of the product falls below this: (2^32 - 60) % 60.
constexpr uint32_t kRedrawBelow = (0u - 60u) % 60u;

/// One draw of Range(0, 60) with the generator's state in registers: the product whose high
/// half is the draw, redrawn as Range redraws.
inline uint64_t Draw60From(uint64_t& s0, uint64_t& s1, uint64_t& s2, uint64_t& s3) {
    uint64_t m;
    do {
        m = (XoshiroRandom::Output(XoshiroRandom::Step(s0, s1, s2, s3)) >> 32) * 60;
    } while (static_cast<uint32_t>(m) < kRedrawBelow);
    return m;
}

template <class Isa>
inline void ShuffleBody(std::array<uint8_t, 60>& balls, XoshiroRandom& random) {
    if constexpr (!Isa::kVectorDraws) {
        // Without vector draws, each draw and its exchange in one loop, the generator's state
        // in registers: a draw costs little more than the recurrence that the run-ahead below
        // would compute anyway.
        if (random.Waiting() == 0) {
            XoshiroRandom::Stretch state = random.BeginAhead(0);
            auto exchange = [&](int k) {
                const uint64_t m = Draw60From(state.s0, state.s1, state.s2, state.s3);
                std::swap(balls[k], balls[m >> 32]);
            };
            // Four a turn: the loop's own count and test cost as much as a draw's shifts.
            for (int k = 0; k < 60; k += 4) {
                exchange(k);
                exchange(k + 1);
                exchange(k + 2);
                exchange(k + 3);
            }
            random.EndAhead(state);
            return;
        }
    } else {
        // All sixty draws at once, from words the generator computed ahead. A draw that would
        // be redrawn (about one hand in four and a half million) shifts every later one: then
        // the exact path, one draw at a time.
        alignas(64) std::array<uint8_t, 64> drawn;
        if (Isa::Draw60(random.TakeAhead(60), drawn)) {
            // The next hand's recurrence runs while the exchanges wait on memory.
            XoshiroRandom::Stretch next = random.BeginAhead(60);
            Isa::ExchangeAlong(balls, drawn, next);
            random.EndAhead(next);
            return;
        }
        random.PutBack(60);
    }
    for (int k = 0; k < 60; ++k) {
        std::swap(balls[k], balls[random.Range(0, 60)]);
    }
    if constexpr (Isa::kVectorDraws) {
        random.Prepare(60);
    }
}

template <class Isa>
inline HandSums DealBody(std::array<uint8_t, 60>& balls, XoshiroRandom& random,
                         const BallPlaces& places, int open, uint32_t bet, SlotResult& out) {
    ShuffleBody<Isa>(balls, random);
    const uint64_t marks = MarkBody<Isa>(balls, 30, places);
    return EvaluateBody<Isa>(marks, open, bet, true, true, out);
}

/// The two four-bit counts of each byte, low one first.
constexpr std::array<std::array<uint32_t, 2>, 256> MakeCountPairs() {
    std::array<std::array<uint32_t, 2>, 256> out{};
    for (uint32_t b = 0; b < 256; ++b) {
        out[b] = {b & 0xF, b >> 4};
    }
    return out;
}
constexpr auto kCountPairs = MakeCountPairs();

struct Portable {
    /// The kinds' missing cells, four kinds of 16 bits a word.
    using KindCells = std::array<uint64_t, 3>;

    /// Draws one at a time, in the exchanges' loop.
    static constexpr bool kVectorDraws = false;

    static void CardHeader(const CardRows& r, uint32_t bet, BingoCardResult& card) {
        card.maskGood = CardTable::GoodCells(r.e);
        card.maskPrize = r.paid->cells;
        card.maskMark = r.m;
        card.prize = r.paid->prize * bet;
        card.maskGoodId = CardTable::GoodKinds(r.e);
        card.maskPrizeId = r.paid->kinds;
        card.maskMaskId = r.paid->patterns;
        card.maskMaskGoodId = CardTable::GoodPatterns(r.e);
    }

    static void CardWins(const GoodSet& good, uint32_t scale, BingoCardResult& card) {
        for (int c = 0; c < 15; ++c) {
            card.extraWin[c] = good.extraWin[c] * scale;
        }
    }
    static void AddKindCells(const GoodSet& good, KindCells& cells) {
        if constexpr (std::endian::native == std::endian::little) {
            // The kinds' sixteen-bit cells lie in memory as the three words hold them.
            KindCells words;
            std::memcpy(words.data(), good.kindCells.data(), sizeof words);
            for (size_t w = 0; w < words.size(); ++w) {
                cells[w] |= words[w];
            }
        } else {
            for (int k = 0; k < 12; ++k) {
                cells[k / 4] |= uint64_t{good.kindCells[k]} << (16 * (k % 4));
            }
        }
    }
    static void StoreKindCells(const KindCells& cells, std::array<uint32_t, 12>& out) {
        for (int k = 0; k < 12; ++k) {
            out[k] = static_cast<uint32_t>(cells[k / 4] >> (16 * (k % 4))) & 0xFFFF;
        }
    }
    static void StoreCounts(uint64_t kinds, std::array<uint32_t, 12>& out) {
        // Two kinds a byte: a look-up gives both counts, written as one copy.
        for (int k = 0; k < 12; k += 2) {
            const auto& pair = kCountPairs[static_cast<uint8_t>(kinds >> (4 * k))];
            std::memcpy(&out[k], pair.data(), sizeof pair);
        }
    }
};

[[gnu::flatten]] uint64_t MarkPortable(const std::array<uint8_t, 60>& balls, int count,
                                       const BallPlaces& places) {
    return MarkBody<Portable>(balls, count, places);
}

[[gnu::flatten]] HandSums EvaluatePortable(uint64_t marks, int open, uint32_t bet, bool extra,
                                           bool canJack, SlotResult& out) {
    return EvaluateBody<Portable>(marks, open, bet, extra, canJack, out);
}

[[gnu::flatten]] void ShufflePortable(std::array<uint8_t, 60>& balls, XoshiroRandom& random) {
    ShuffleBody<Portable>(balls, random);
}

[[gnu::flatten]] HandSums DealPortable(std::array<uint8_t, 60>& balls, XoshiroRandom& random,
                                       const BallPlaces& places, int open, uint32_t bet,
                                       SlotResult& out) {
    return DealBody<Portable>(balls, random, places, open, bet, out);
}

constexpr HandKernel kPortable = {MarkPortable, EvaluatePortable, ShufflePortable, DealPortable,
                                  SimdLevel::PORTABLE};

#ifdef BINGO_X86_LEVELS

// Each level's functions are built for its instructions: g++ and clang spell that apart.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt,lzcnt"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt,lzcnt")
#endif

struct Avx2 {
    /// Kinds 0 to 7 in a vector, 8 to 11 in a word, 16 bits a kind.
    struct KindCells {
        __m128i low = _mm_setzero_si128();
        uint64_t high = 0;
    };

    /// Draws from words computed ahead, four at a time.
    static constexpr bool kVectorDraws = true;

    /// The paid set's fields with the prize at the bet, the good patterns' three fields cut
    /// out of the table entry into their places, and the marks.
    static void CardHeader(const CardRows& r, uint32_t bet, BingoCardResult& card) {
        const __m256i e = _mm256_set1_epi64x(static_cast<long long>(r.e));
        const __m256i good =
            _mm256_or_si256(_mm256_srlv_epi64(e, _mm256_setr_epi64x(36, 64, 51, 64)),
                            _mm256_sllv_epi64(e, _mm256_setr_epi64x(64, 64, 64, 15)));
        WriteHeader(good, r, bet, card);
    }
    /// good: the table entry with each good field moved to its place, other bits not yet
    /// cleared.
    static void WriteHeader(__m256i good, const CardRows& r, uint32_t bet, BingoCardResult& card) {
        const __m256i fields =
            _mm256_and_si256(good, _mm256_setr_epi64x(0x7FFF, 0, 0xFFF, 0x7FFFFll << 32));
        const __m256i mark =
            _mm256_zextsi128_si256(_mm_slli_si128(_mm_cvtsi32_si128(static_cast<int>(r.m)), 8));
        const __m256i paid = _mm256_mullo_epi32(
            _mm256_load_si256(reinterpret_cast<const __m256i*>(r.paid->header.data())),
            _mm256_setr_epi32(1, 1, 1, static_cast<int>(bet), 1, 1, 1, 1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(&card.maskGood),
                            _mm256_or_si256(_mm256_or_si256(fields, mark), paid));
    }

    static bool Draw60(const uint64_t* words, std::array<uint8_t, 64>& drawn) {
        // Four words a vector, the products as shifts and adds; the four draws of a vector go
        // to the low bytes of its four quarters, then into place.
        __m256i redraw = _mm256_setzero_si256();
        const __m256i lowHalf = _mm256_set1_epi64x(0xFFFFFFFF);
        const __m256i below = _mm256_set1_epi64x(kRedrawBelow);
        const __m256i gather =
            _mm256_setr_epi8(0, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 8, -1,
                             -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
        for (int v = 0; v < 15; ++v) {
            const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 4 * v));
            const __m256i times5 = _mm256_add_epi64(w, _mm256_slli_epi64(w, 2));
            const __m256i rotated =
                _mm256_or_si256(_mm256_slli_epi64(times5, 7), _mm256_srli_epi64(times5, 57));
            const __m256i high =
                _mm256_srli_epi64(_mm256_add_epi64(rotated, _mm256_slli_epi64(rotated, 3)), 32);
            const __m256i m =
                _mm256_sub_epi64(_mm256_slli_epi64(high, 6), _mm256_slli_epi64(high, 2));
            // Unsigned low half below the bound: both fit in 63 bits, so a signed compare does.
            redraw =
                _mm256_or_si256(redraw, _mm256_cmpgt_epi64(below, _mm256_and_si256(m, lowHalf)));
            const __m256i bytes = _mm256_shuffle_epi8(_mm256_srli_epi64(m, 32), gather);
            const uint32_t packed = static_cast<uint32_t>(_mm256_extract_epi16(bytes, 0)) |
                                    (static_cast<uint32_t>(_mm256_extract_epi16(bytes, 8)) << 16);
            std::memcpy(drawn.data() + 4 * v, &packed, sizeof packed);
        }
        return _mm256_testz_si256(redraw, redraw) != 0;
    }
    /// As the portable one, but two words a store: the exchanges' own stores are what the
    /// loop waits on.
    static void ExchangeAlong(std::array<uint8_t, 60>& balls, const std::array<uint8_t, 64>& drawn,
                              XoshiroRandom::Stretch& next) {
        if (next.count != 60) {
            // Some words were still waiting: the stretch is shorter.
            int k = 0;
            for (; k < next.count; ++k) {
                std::swap(balls[k], balls[drawn[k]]);
                next.words[k] = XoshiroRandom::Step(next.s0, next.s1, next.s2, next.s3);
            }
            for (; k < 60; ++k) {
                std::swap(balls[k], balls[drawn[k]]);
            }
            return;
        }
        uint64_t s0 = next.s0;
        uint64_t s1 = next.s1;
        uint64_t s2 = next.s2;
        uint64_t s3 = next.s3;
        for (int k = 0; k < 60; k += 2) {
            std::swap(balls[k], balls[drawn[k]]);
            const uint64_t first = XoshiroRandom::Step(s0, s1, s2, s3);
            std::swap(balls[k + 1], balls[drawn[k + 1]]);
            const uint64_t second = XoshiroRandom::Step(s0, s1, s2, s3);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(next.words + k),
                _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first)));
        }
        next.s0 = s0;
        next.s1 = s1;
        next.s2 = s2;
        next.s3 = s3;
    }

    static void CardWins(const GoodSet& good, uint32_t scale, BingoCardResult& card) {
        // Cells 0 to 7, then 7 to 14: eight cells from 8 on would run past the record's 15.
        const __m256i by = _mm256_set1_epi32(static_cast<int>(scale));
        for (const int from : {0, 7}) {
            const __m128i wins =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(good.extraWin.data() + from));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(card.extraWin.data() + from),
                                _mm256_mullo_epi32(_mm256_cvtepu16_epi32(wins), by));
        }
    }
    static void AddKindCells(const GoodSet& good, KindCells& cells) {
        cells.low = _mm_or_si128(
            cells.low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(good.kindCells.data())));
        uint64_t word;
        std::memcpy(&word, &good.kindCells[8], sizeof word);
        cells.high |= word;
    }
    static void StoreKindCells(const KindCells& cells, std::array<uint32_t, 12>& out) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.data()),
                            _mm256_cvtepu16_epi32(cells.low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + 8),
                         _mm_cvtepu16_epi32(_mm_cvtsi64_si128(static_cast<long long>(cells.high))));
    }
    static void StoreCounts(uint64_t kinds, std::array<uint32_t, 12>& out) {
        const __m256i nibble = _mm256_set1_epi32(0xF);
        const __m256i low = _mm256_srlv_epi32(_mm256_set1_epi32(static_cast<int>(kinds)),
                                              _mm256_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28));
        const __m128i high = _mm_srlv_epi32(_mm_set1_epi32(static_cast<int>(kinds >> 32)),
                                            _mm_setr_epi32(0, 4, 8, 12));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.data()), _mm256_and_si256(low, nibble));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + 8),
                         _mm_and_si128(high, _mm256_castsi256_si128(nibble)));
    }
};

[[gnu::flatten]] uint64_t MarkAvx2(const std::array<uint8_t, 60>& balls, int count,
                                   const BallPlaces& places) {
    return MarkBody<Avx2>(balls, count, places);
}

[[gnu::flatten]] HandSums EvaluateAvx2(uint64_t marks, int open, uint32_t bet, bool extra,
                                       bool canJack, SlotResult& out) {
    return EvaluateBody<Avx2>(marks, open, bet, extra, canJack, out);
}

[[gnu::flatten]] void ShuffleAvx2(std::array<uint8_t, 60>& balls, XoshiroRandom& random) {
    ShuffleBody<Avx2>(balls, random);
}

[[gnu::flatten]] HandSums DealAvx2(std::array<uint8_t, 60>& balls, XoshiroRandom& random,
                                   const BallPlaces& places, int open, uint32_t bet,
                                   SlotResult& out) {
    return DealBody<Avx2>(balls, random, places, open, bet, out);
}

#if defined(__clang__)
#pragma clang attribute pop
#pragma clang attribute push(                                                                 \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx2,bmi,bmi2,popcnt,lzcnt"))), \
    apply_to = function)
#else
#pragma GCC pop_options
// g++ 12 builds many AVX-512 intrinsics on an undefined vector and then warns that it is
// used uninitialised (fixed in later releases); the warning is off for these functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512dq,avx2,bmi,bmi2,popcnt,lzcnt")
#endif

struct Avx512 {
    using KindCells = Avx2::KindCells;
    static constexpr bool kVectorDraws = true;

    static void CardHeader(const CardRows& r, uint32_t bet, BingoCardResult& card) {
        // One rotation a lane brings each good field down to its place.
        Avx2::WriteHeader(_mm256_rolv_epi64(_mm256_set1_epi64x(static_cast<long long>(r.e)),
                                            _mm256_setr_epi64x(28, 0, 13, 15)),
                          r, bet, card);
    }

    static void ExchangeAlong(std::array<uint8_t, 60>& balls, const std::array<uint8_t, 64>& drawn,
                              XoshiroRandom::Stretch& next) {
        Avx2::ExchangeAlong(balls, drawn, next);
    }

    static bool Draw60(const uint64_t* words, std::array<uint8_t, 64>& drawn) {
        const __m512i five = _mm512_set1_epi64(5);
        const __m512i nine = _mm512_set1_epi64(9);
        const __m512i sixty = _mm512_set1_epi64(60);
        // The bound is a power of two: the low half is below it when its bits from the
        // bound's up are clear.
        static_assert((kRedrawBelow & (kRedrawBelow - 1)) == 0);
        const __m512i aboveBound = _mm512_set1_epi64(0xFFFFFFFFu & ~(kRedrawBelow - 1));
        __mmask8 redraw = 0;
        for (int v = 0; v < 8; ++v) {
            // Seven and a half vectors: the last holds words 56 to 59.
            const __mmask8 lanes = v < 7 ? 0xFF : 0x0F;
            const __m512i w = _mm512_maskz_loadu_epi64(lanes, words + 8 * v);
            const __m512i out =
                _mm512_mullo_epi64(_mm512_rol_epi64(_mm512_mullo_epi64(w, five), 7), nine);
            const __m512i m = _mm512_mul_epu32(_mm512_srli_epi64(out, 32), sixty);
            redraw |= _mm512_mask_testn_epi64_mask(lanes, m, aboveBound);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(drawn.data() + 8 * v),
                             _mm512_cvtepi64_epi8(_mm512_srli_epi64(m, 32)));
        }
        return redraw == 0;
    }

    static void CardWins(const GoodSet& good, uint32_t scale, BingoCardResult& card) {
        const __m512i wins = _mm512_cvtepu16_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(good.extraWin.data())));
        _mm512_mask_storeu_epi32(
            card.extraWin.data(), 0x7FFF,
            _mm512_mullo_epi32(wins, _mm512_set1_epi32(static_cast<int>(scale))));
    }
    static void AddKindCells(const GoodSet& good, KindCells& cells) {
        cells.low = _mm_or_si128(
            cells.low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(good.kindCells.data())));
        uint64_t word;
        std::memcpy(&word, &good.kindCells[8], sizeof word);
        cells.high |= word;
    }
    static void StoreKindCells(const KindCells& cells, std::array<uint32_t, 12>& out) {
        const __m256i all =
            _mm256_inserti128_si256(_mm256_castsi128_si256(cells.low),
                                    _mm_cvtsi64_si128(static_cast<long long>(cells.high)), 1);
        _mm512_mask_storeu_epi32(out.data(), 0x0FFF, _mm512_cvtepu16_epi32(all));
    }
    /// As the AVX2 level's, whose two plain stores the hand's bookkeeping reads back at once:
    /// a masked store would make those loads wait for it to reach the cache.
    static void StoreCounts(uint64_t kinds, std::array<uint32_t, 12>& out) {
        Avx2::StoreCounts(kinds, out);
    }
};

[[gnu::flatten]] uint64_t MarkAvx512(const std::array<uint8_t, 60>& balls, int count,
                                     const BallPlaces& places) {
    return MarkBody<Avx512>(balls, count, places);
}

[[gnu::flatten]] HandSums EvaluateAvx512(uint64_t marks, int open, uint32_t bet, bool extra,
                                         bool canJack, SlotResult& out) {
    return EvaluateBody<Avx512>(marks, open, bet, extra, canJack, out);
}

[[gnu::flatten]] void ShuffleAvx512(std::array<uint8_t, 60>& balls, XoshiroRandom& random) {
    ShuffleBody<Avx512>(balls, random);
}

[[gnu::flatten]] HandSums DealAvx512(std::array<uint8_t, 60>& balls, XoshiroRandom& random,
                                     const BallPlaces& places, int open, uint32_t bet,
                                     SlotResult& out) {
    return DealBody<Avx512>(balls, random, places, open, bet, out);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#pragma GCC diagnostic pop
#endif

constexpr HandKernel kAvx2 = {MarkAvx2, EvaluateAvx2, ShuffleAvx2, DealAvx2, SimdLevel::AVX2};
constexpr HandKernel kAvx512 = {MarkAvx512, EvaluateAvx512, ShuffleAvx512, DealAvx512,
                                SimdLevel::AVX512};

#endif

}  // namespace

const HandKernel& HandKernel::For(SimdLevel level) {
    level = std::min(level, SupportedSimdLevel());
#ifdef BINGO_X86_LEVELS
    if (level >= SimdLevel::AVX512) {
        return kAvx512;
    }
    if (level >= SimdLevel::AVX2) {
        return kAvx2;
    }
#endif
    (void)level;
    return kPortable;
}

}  // namespace bingo
