/*
 * Turns the simulation totals into a JSON object and back without losing a bit. Both directions
 * walk the one list in VisitFields, with Writer storing each field or Reader filling it, so the
 * keys cannot drift apart. The 128-bit sums travel as decimal text: ToWords and FromWords hide
 * which SimWide type is in use, and the digit helpers work on the two words as an unsigned
 * magnitude. Reader keeps the first error it meets, and TotalsFromJson then drops the half-filled
 * totals and hands that error to its caller.
 */
#include "app/sim/SimTotalsJson.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace bingo {

namespace {

#if defined(__x86_64__) && defined(__SIZEOF_INT128__)
// A counter added to the totals must be written and read here too, or merged parts would
// lose it: this stops the build until it is.
static_assert(sizeof(SimTotals) == 1072, "write and read every field of SimTotals here");
#endif

/// The two's complement words of a 128-bit value, high first.
using Words = std::pair<uint64_t, uint64_t>;

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 WideBits;

Words ToWords(SimWide value) {
    const auto bits = static_cast<WideBits>(value);
    return {static_cast<uint64_t>(bits >> 64), static_cast<uint64_t>(bits)};
}

// The shift is done on the unsigned type, so bits that reach the sign position are plain bits
// until the final cast.
SimWide FromWords(Words words) {
    const auto bits = (static_cast<WideBits>(words.first) << 64) | words.second;
    return static_cast<SimWide>(bits);
}
#else
Words ToWords(const SimWide& value) {
    return {value.HighWord(), value.LowWord()};
}

SimWide FromWords(Words words) {
    // Built from 32-bit pieces with the type's own wrapping sums and products.
    const int64_t shift = int64_t{1} << 32;
    // Two products by 2^32 move the word up by 64 bits, as 2^64 itself does not fit the int64_t
    // factor. The sign extension of a negative first word is pushed out at the top.
    SimWide value = SimWide(static_cast<int64_t>(words.first)) * shift * shift;
    // The low word is added in halves because each half is non-negative as int64_t. Taken whole, a
    // word of 2^63 or more would turn negative and take one from the high word.
    value += SimWide(static_cast<int64_t>(words.second >> 32)) * shift;
    value += SimWide(static_cast<int64_t>(words.second & 0xFFFFFFFFu));
    return value;
}
#endif

bool Negative(Words w) {
    return (w.first >> 63) != 0;
}

// Inverts and adds one, carrying into the high word only when the low word becomes 0. The most
// negative value, {2^63, 0}, maps to itself, which read as unsigned is its right magnitude 2^127,
// so neither text conversion needs a special case for it.
Words Negate(Words w) {
    const uint64_t low = ~w.second + 1;
    return {~w.first + (low == 0 ? 1 : 0), low};
}

/// w / 10, and the remainder, for an unsigned 128-bit w, in 32-bit steps.
uint32_t DivideByTen(Words& w) {
    uint64_t rest = w.first % 10;
    w.first /= 10;
    uint64_t low = 0;
    for (const int shift : {32, 0}) {
        // Long division with 32-bit digits: rest is at most 9, so piece fits 64 bits and piece /
        // 10 fits its half. For 2^64, words {1, 0}, the first piece is 2^32 with remainder 6, the
        // second 6 * 2^32 with remainder 6, the last digit of 18446744073709551616.
        const uint64_t piece = (rest << 32) | ((w.second >> shift) & 0xFFFFFFFFu);
        low |= (piece / 10) << shift;
        rest = piece % 10;
    }
    w.second = low;
    return static_cast<uint32_t>(rest);
}

/// w * 10 + digit for an unsigned 128-bit w; false when it passes 2^127.
bool TimesTenPlus(Words& w, uint32_t digit) {
    uint64_t carry = digit;
    uint64_t low = 0;
    for (const int shift : {0, 32}) {
        const uint64_t piece = ((w.second >> shift) & 0xFFFFFFFFu) * 10 + carry;
        low |= (piece & 0xFFFFFFFFu) << shift;
        carry = piece >> 32;
    }
    // Tested before multiplying, since the product would wrap silently. The division rounds down,
    // so passing means that w.first * 10 + carry fits 64 bits.
    if (w.first > (UINT64_MAX - carry) / 10) {
        return false;
    }
    w = {w.first * 10 + carry, low};
    // 2^127 itself passes because it is the magnitude of the most negative value. When this yields
    // false, w has already been overwritten, so the caller must give it up.
    return (w.first >> 63) == 0 || (w.first == uint64_t{1} << 63 && w.second == 0);
}

/// Reads the fields of one record, noting the first thing wrong.
class Reader {
public:
    // Only a reference is kept, so json must outlive the reader. The error set here also keeps
    // Field from searching something that is not an object.
    explicit Reader(const nlohmann::json& json) : json_(json) {
        if (!json.is_object()) {
            error_ = "the totals are not an object";
        }
    }

    void Get(const char* name, int64_t& out) {
        const nlohmann::json* value = Field(name);
        if (value != nullptr && !Whole(*value, out)) {
            Fail(name, "is not a whole number");
        }
    }

    template <size_t N>
    void Get(const char* name, std::array<int64_t, N>& out) {
        const nlohmann::json* value = Field(name);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array() || value->size() != N) {
            Fail(name, "is not a list of " + std::to_string(N) + " whole numbers");
            return;
        }
        for (size_t i = 0; i < N; ++i) {
            // Elements are stored as they are read, so a bad one leaves the earlier ones already
            // replaced.
            if (!Whole((*value)[i], out[i])) {
                Fail(name, "is not a list of " + std::to_string(N) + " whole numbers");
                return;
            }
        }
    }

    void Get(const char* name, SimWide& out) {
        const nlohmann::json* value = Field(name);
        if (value == nullptr) {
            return;
        }
        // A JSON number is refused here even when it is small enough; only text is accepted.
        const std::optional<SimWide> wide =
            value->is_string() ? WideFromText(value->get<std::string>()) : std::nullopt;
        if (!wide) {
            Fail(name, "is not a whole number written as text");
            return;
        }
        out = *wide;
    }

    const std::string& Error() const { return error_; }

private:
    const nlohmann::json* Field(const char* name) {
        // After the first error every later field is skipped, so the message names the earliest
        // fault in VisitFields order.
        if (!error_.empty()) {
            return nullptr;
        }
        const auto found = json_.find(name);
        if (found == json_.end()) {
            Fail(name, "is missing");
            return nullptr;
        }
        return &*found;
    }

    static bool Whole(const nlohmann::json& value, int64_t& out) {
        // Asked first because the library also counts unsigned numbers as integers; without the
        // range check a value above INT64_MAX would come out negative. Floating-point numbers
        // match neither test, so 3.0 is refused.
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
                return false;
            }
            out = static_cast<int64_t>(value.get<uint64_t>());
            return true;
        }
        if (value.is_number_integer()) {
            out = value.get<int64_t>();
            return true;
        }
        return false;
    }

    void Fail(const char* name, const std::string& what) {
        if (error_.empty()) {
            error_ = std::string("the totals' ") + name + " " + what;
        }
    }

    const nlohmann::json& json_;
    std::string error_;
};

/// Every field with its name, for writing and reading alike.
template <class Totals, class Visitor>
void VisitFields(Totals& t, Visitor&& v) {
    // Totals is deduced as const when writing and as non-const when reading, so one list serves
    // both. The names are the keys in the file: after a rename, files written earlier fail as
    // missing that key.
    v("hands", t.hands);
    v("creditIn", t.creditIn);
    v("creditOut", t.creditOut);
    v("creditOutJackpot", t.creditOutJackpot);
    v("jackpot1Count", t.jackpot1Count);
    v("noPrizeHand", t.noPrizeHand);
    v("extraBought", t.extraBought);
    v("prizeCount", t.prizeCount);
    v("topUps", t.topUps);
    v("largestWin", t.largestWin);
    v("batches", t.batches);
    v("sumOutOut", t.sumOutOut);
    v("sumOutIn", t.sumOutIn);
    v("sumInIn", t.sumInIn);
    v("sumNetSquares", t.sumNetSquares);
    v("handsPaid", t.handsPaid);
    v("bandHands", t.bandHands);
    v("bandCredits", t.bandCredits);
    v("kindHands", t.kindHands);
    v("kindCredits", t.kindCredits);
    v("thirtyBallCredits", t.thirtyBallCredits);
    v("extraBallCredits", t.extraBallCredits);
    v("ballBought", t.ballBought);
    v("ballFree", t.ballFree);
    v("ballPaid", t.ballPaid);
    v("ballWon", t.ballWon);
    v("balanceHands", t.balanceHands);
    v("balanceIn", t.balanceIn);
    v("balanceOut", t.balanceOut);
    v("refusedExtra", t.refusedExtra);
    v("startBalances", t.startBalances);
    v("endBalances", t.endBalances);
}

struct Writer {
    nlohmann::json& json;

    void operator()(const char* name, int64_t value) const { json[name] = value; }
    template <size_t N>
    void operator()(const char* name, const std::array<int64_t, N>& values) const {
        json[name] = nlohmann::json(values);
    }
    // Text, because the library's own integers stop at 64 bits.
    void operator()(const char* name, const SimWide& value) const {
        json[name] = WideToText(value);
    }
};

}  // namespace

std::string WideToText(SimWide value) {
    Words w = ToWords(value);
    const bool negative = Negative(w);
    if (negative) {
        w = Negate(w);
    }
    std::string digits;
    // Digits come out lowest first. The body runs once even for zero, which gives "0" and not
    // empty text.
    do {
        digits += static_cast<char>('0' + DivideByTen(w));
    } while (w.first != 0 || w.second != 0);
    if (negative) {
        // Appended last so that the reversal puts it in front: -120 is collected as "021-".
        digits += '-';
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::optional<SimWide> WideFromText(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    // Refuses "" and a lone "-". 2^127 has 39 digits, so the length limit only bounds the loop;
    // the exact range check is in TimesTenPlus.
    if (text.size() == first || text.size() - first > 40) {
        return std::nullopt;
    }
    Words w{0, 0};
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' ||
            !TimesTenPlus(w, static_cast<uint32_t>(text[i] - '0'))) {
            return std::nullopt;
        }
    }
    // 2^127 itself only as the most negative value.
    if (Negative(w) && !negative) {
        return std::nullopt;
    }
    // For a magnitude of 2^127, Negate returns the same words, which FromWords reads as the most
    // negative value.
    return FromWords(negative ? Negate(w) : w);
}

nlohmann::json TotalsToJson(const SimTotals& totals) {
    nlohmann::json json = nlohmann::json::object();
    VisitFields(totals, Writer{json});
    return json;
}

std::optional<SimTotals> TotalsFromJson(const nlohmann::json& json, std::string& error) {
    SimTotals totals;
    Reader reader(json);
    // The generic lambda lets the type of each field choose the matching Get overload.
    VisitFields(totals, [&reader](const char* name, auto& field) { reader.Get(name, field); });
    if (!reader.Error().empty()) {
        error = reader.Error();
        return std::nullopt;
    }
    return totals;
}

}  // namespace bingo
