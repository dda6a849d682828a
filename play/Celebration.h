#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace bingo {

/// How lively the celebrations of the play screen move: the one switch between the lively
/// look and a calm one (no shake, no coins, no glow, a steady banner, nothing flashing faster
/// than once a second). Every motion of the win banner and of the jackpot's celebration is
/// decided from it, in LookOf and JackpotLook. Nothing flashes more than three times a second
/// in either.
struct CelebrationStyle {
    bool pop = true;    // the banner springs up to its size
    bool shake = true;  // the banner shakes briefly at the start of a big win
    bool coins = true;  // coins fall
    bool glow = true;   // a glow behind pulses
    /// How often a paid pattern flashes on its card; 0 keeps it steady.
    float flashesPerSecond = 2.5f;

    static CelebrationStyle Lively() { return {}; }
    static CelebrationStyle Calm() { return {false, false, false, false, 0.0f}; }
};

/// Wins by how many stakes of the hand they pay.
enum class WinTier : uint8_t {
    SMALL,  // below 10 stakes
    BIG,    // 10 stakes or more
    SUPER,  // 50 or more
    MEGA,   // 200 or more
};

/// The tier of a win of prize credits on a hand that staked stake (a stake of 0 counts as 1).
WinTier TierOf(uint64_t prize, uint64_t stake);

/// A clip of the sound set in a fanfare: a prize pattern's jingle (index 0 to 18, higher
/// sounds higher), the extra phase's arpeggio or the jackpot's fanfare.
struct FanfareNote {
    enum class Clip : uint8_t { PRIZE, EXTRA_OPEN, JACKPOT };
    float at = 0.0f;  // seconds after the banner shows
    Clip clip = Clip::PRIZE;
    int32_t prize = 0;
};

/// What the win banner does for one tier: its size, its words, and its motion.
struct CelebrationLook {
    float scale = 1.0f;             // of the banner
    const char* title = "";         // in three languages
    int32_t coins = 0;              // falling over the banner
    float shake = 0.0f;             // how far it shakes, in layout units
    bool glow = false;              // the glow behind it pulses
    bool pop = false;               // it springs up to its size
    float flashesPerSecond = 0.0f;  // of the paid patterns on the cards
    std::array<FanfareNote, 6> fanfare{};
    int32_t notes = 0;
};

/// The look of a tier in a style: the one place that decides the celebrations' motion.
CelebrationLook LookOf(WinTier tier, const CelebrationStyle& style);

/// The motion of the jackpot's own celebration in a style.
struct JackpotLook {
    bool coins = true;
    bool swell = true;  // its caption swells and settles
};
JackpotLook JackpotLookOf(const CelebrationStyle& style);

/// value with its thousands grouped in the language's way: "12,345" in English (id 0),
/// "12.345" in Portuguese and Spanish, whose decimal mark is the comma.
std::string GroupedNumber(uint64_t value, int32_t languageId);

}  // namespace bingo
