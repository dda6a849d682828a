/*
 * Moves the player's choices between optional fields and integer preferences. Load checks every
 * value against its range and leaves the field empty on a miss, so callers can tell "not chosen"
 * from a real 0 such as volume 0. Save collects the fields that are set and hands them to the
 * store in one call. Booleans travel as 0 or 1.
 */
#include "play/PlayerChoices.h"

#include <utility>
#include <vector>

#include "model/SlotConf.h"

namespace bingo {

namespace {

constexpr const char* kBet = "CHOICEBET";
constexpr const char* kCards = "CHOICECARDS";
constexpr const char* kSpeed = "CHOICESPEED";
constexpr const char* kMuted = "CHOICEMUTE";
constexpr const char* kVolume = "CHOICEVOLUME";
constexpr const char* kLanguage = "CHOICELANGUAGE";
constexpr const char* kCalm = "CHOICECALM";
constexpr const char* kCaptions = "CHOICECAPTIONS";

// The default handed to GetInt to recognise a missing key; it lies below every range used here, so
// it cannot hide a valid choice.
constexpr int32_t kAbsent = INT32_MIN;

std::optional<int32_t> Read(PreferenceStore& store, const char* key, int32_t min, int32_t max) {
    const int32_t value = store.GetInt(key, kAbsent);
    // Values are rejected, not clamped: a stored speed of 21 reads as nothing, not as 20.
    if (value == kAbsent || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

PlayerChoices PlayerChoices::Load(PreferenceStore& store) {
    PlayerChoices c;
    c.bet = Read(store, kBet, 1, SlotConf::BetMax);
    c.cardsOpen = Read(store, kCards, 1, SlotConf::CardMax);
    c.speed = Read(store, kSpeed, 0, 20);
    if (const std::optional<int32_t> muted = Read(store, kMuted, 0, 1)) {
        c.muted = *muted == 1;
    }
    c.volume = Read(store, kVolume, 0, 100);
    c.language = Read(store, kLanguage, 0, 2);
    for (const auto& [key, field] :
         {std::pair{kCalm, &c.calm}, std::pair{kCaptions, &c.captions}}) {
        if (const std::optional<int32_t> on = Read(store, key, 0, 1)) {
            *field = *on == 1;
        }
    }
    return c;
}

void PlayerChoices::Save(PreferenceStore& store) const {
    std::vector<PreferenceEntry> entries;
    const auto put = [&entries](const char* key, const std::optional<int32_t>& value) {
        // An unset choice adds no entry, so no made-up default is written for it.
        if (value) {
            entries.push_back({key, *value});
        }
    };
    put(kBet, bet);
    put(kCards, cardsOpen);
    put(kSpeed, speed);
    put(kMuted, muted ? std::optional<int32_t>(*muted ? 1 : 0) : std::nullopt);
    put(kVolume, volume);
    put(kLanguage, language);
    const auto flag = [](const std::optional<bool>& on) {
        return on ? std::optional<int32_t>(*on ? 1 : 0) : std::nullopt;
    };
    put(kCalm, flag(calm));
    put(kCaptions, flag(captions));
    store.SetInts(entries);
}

}  // namespace bingo
