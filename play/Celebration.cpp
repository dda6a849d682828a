/*
 * Sorts a win by how many whole stakes it pays and turns the tier into the banner's settings.
 * LookOf first fills in the full look of the tier and then applies the style, which can take
 * coins, shake or glow away but cannot add them to a tier that lacks them. Size, title and fanfare
 * come from the tier alone.
 */
#include "play/Celebration.h"

#include <algorithm>

namespace bingo {
namespace {

constexpr uint64_t kBigStakes = 10;
constexpr uint64_t kSuperStakes = 50;
constexpr uint64_t kMegaStakes = 200;
// Flashing stays at or under three a second, however a style asks.
constexpr float kMostFlashes = 3.0f;

using Clip = FanfareNote::Clip;

}  // namespace

WinTier TierOf(uint64_t prize, uint64_t stake) {
    // Whole division rounds down: a prize of 499 on a stake of 10 gives 49 stakes, which is still
    // BIG.
    const uint64_t stakes = prize / std::max<uint64_t>(stake, 1);
    if (stakes >= kMegaStakes) {
        return WinTier::MEGA;
    }
    if (stakes >= kSuperStakes) {
        return WinTier::SUPER;
    }
    return stakes >= kBigStakes ? WinTier::BIG : WinTier::SMALL;
}

CelebrationLook LookOf(WinTier tier, const CelebrationStyle& style) {
    CelebrationLook look;
    // Appends through look.notes, which ends as the count of valid entries. The array holds six
    // notes, as many as MEGA uses, so a longer fanfare needs a larger array.
    auto fanfare = [&look](std::initializer_list<FanfareNote> notes) {
        for (const FanfareNote& note : notes) {
            look.fanfare[static_cast<size_t>(look.notes++)] = note;
        }
    };
    // Bigger wins: a bigger banner, then coins, a glow, a longer fanfare, a shake.
    switch (tier) {
        case WinTier::SMALL:
            look.scale = 0.78f;
            look.title = "WIN|PRÊMIO|PREMIO";
            break;
        case WinTier::BIG:
            look.scale = 0.88f;
            look.title = "BIG WIN!|GRANDE PRÊMIO!|¡GRAN PREMIO!";
            look.coins = 6;
            fanfare({{0.0f, Clip::EXTRA_OPEN, 0}});
            break;
        case WinTier::SUPER:
            look.scale = 0.97f;
            look.title = "SUPER WIN!|SUPER PRÊMIO!|¡SÚPER PREMIO!";
            look.coins = 10;
            look.glow = true;
            look.shake = 6.0f;
            fanfare({{0.0f, Clip::PRIZE, 4},
                     {0.25f, Clip::PRIZE, 10},
                     {0.5f, Clip::PRIZE, 16},
                     {0.85f, Clip::EXTRA_OPEN, 0}});
            break;
        case WinTier::MEGA:
            look.scale = 1.06f;
            look.title = "MEGA WIN!|MEGA PRÊMIO!|¡MEGAPREMIO!";
            look.coins = 14;
            look.glow = true;
            look.shake = 14.0f;
            fanfare({{0.0f, Clip::JACKPOT, 0},
                     {1.4f, Clip::PRIZE, 0},
                     {1.65f, Clip::PRIZE, 6},
                     {1.9f, Clip::PRIZE, 12},
                     {2.15f, Clip::PRIZE, 18},
                     {2.5f, Clip::EXTRA_OPEN, 0}});
            break;
    }
    look.pop = style.pop;
    look.coins = style.coins ? look.coins : 0;
    look.shake = style.shake ? look.shake : 0.0f;
    look.glow = look.glow && style.glow;
    // A style asking for 5 flashes a second gets 3; a negative rate becomes 0, which is steady.
    look.flashesPerSecond = std::clamp(style.flashesPerSecond, 0.0f, kMostFlashes);
    return look;
}

JackpotLook JackpotLookOf(const CelebrationStyle& style) {
    // The caption's swell follows the glow switch, as the style has no flag of its own for it.
    return {style.coins, style.glow};
}

std::string GroupedNumber(uint64_t value, int32_t languageId) {
    const char mark = languageId == 0 ? ',' : '.';
    std::string digits = std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A mark goes in where the digits left are a multiple of three, except at the front: for
        // 12345 that is i = 2, giving 12,345 in English.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += mark;
        }
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace bingo
