// What the game object keeps beside the balance so that a stopped game goes on exactly where
// it stood: the cards, the ball order, the hand with its stake and extra balls, and the state
// of the random source. All of it goes into the same change of the store as the balance.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "model/Slot.h"
#include "model/SlotConf.h"

namespace bingo {

namespace {

constexpr int kHandBalls = SlotConf::HandBalls;
constexpr int kCells = 15;
constexpr int kCardNumbers = SlotConf::CardMax * kCells;
constexpr int kPerKey = 4;  // numbers of 8 bits packed into one 32-bit value
constexpr int kPackedKeys = kCardNumbers / kPerKey;
constexpr int kExtraMax = SlotConf::BallsMax - kHandBalls;

constexpr const char* kCreditKey = "PCREDIT";
constexpr const char* kJackpotKey = "PJACKPOT1";
constexpr const char* kLastDailyKey = "PLASTDAILY";
// The kept state's keys all sort after the three above. Files without SLOTFORMAT come from
// builds that kept none, and load as they always did.
constexpr const char* kFormatKey = "SLOTFORMAT";
constexpr int32_t kFormat = 1;
constexpr const char* kStateKey = "SLOTSTATE";
constexpr const char* kBallCountKey = "SLOTBALLCOUNT";
constexpr const char* kBetKey = "SLOTBET";
constexpr const char* kOpenKey = "SLOTOPEN";
constexpr const char* kPrizeKey = "SLOTPRIZE";
constexpr const char* kPriceKey = "SLOTPRICE";
constexpr const char* kHandsKey = "SLOTHANDS";
constexpr const char* kHandBetKey = "SLOTHANDBET";
constexpr const char* kHandOpenKey = "SLOTHANDOPEN";
constexpr const char* kStakeKey = "SLOTSTAKE";
constexpr const char* kHandJackpotKey = "SLOTJACKPOT";
constexpr const char* kTimeHighKey = "SLOTTIMEH";
constexpr const char* kTimeLowKey = "SLOTTIMEL";
constexpr const char* kExtraCountKey = "SLOTEXTRAS";

/// A key name built at compile time: a prefix and a number of fixed width.
struct KeyName {
    std::array<char, 16> text{};
    size_t size = 0;
    constexpr std::string_view View() const { return {text.data(), size}; }
};

template <size_t N>
constexpr std::array<KeyName, N> NumberedKeys(std::string_view prefix, int digits) {
    std::array<KeyName, N> names{};
    for (size_t n = 0; n < N; ++n) {
        KeyName& name = names[n];
        for (const char c : prefix) {
            name.text[name.size++] = c;
        }
        int divisor = 1;
        for (int d = 1; d < digits; ++d) {
            divisor *= 10;
        }
        for (; divisor > 0; divisor /= 10) {
            name.text[name.size++] = static_cast<char>('0' + static_cast<int>(n) / divisor % 10);
        }
    }
    return names;
}

constexpr auto kCardKeys = NumberedKeys<kPackedKeys>("SLOTCARD", 2);
constexpr auto kBallKeys = NumberedKeys<kPackedKeys>("SLOTBALL", 2);
constexpr auto kRandomKeys = NumberedKeys<8>("SLOTRANDOM", 1);
constexpr auto kExtraKeys = NumberedKeys<kExtraMax>("SLOTEXTRA", 2);

constexpr size_t kSavedKeys = 3 + 15 + 2 * kPackedKeys + 8 + kExtraMax;

int32_t Pack(const uint8_t* four) {
    uint32_t word = 0;
    for (int i = 0; i < kPerKey; ++i) {
        word |= static_cast<uint32_t>(four[i]) << (8 * i);
    }
    return static_cast<int32_t>(word);
}

void Unpack(int32_t value, uint8_t* four) {
    const auto word = static_cast<uint32_t>(value);
    for (int i = 0; i < kPerKey; ++i) {
        four[i] = static_cast<uint8_t>(word >> (8 * i));
    }
}

int32_t Low(uint64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int32_t High(uint64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value >> 32));
}

uint64_t Join(PreferenceStore& store, std::string_view high, std::string_view low) {
    const auto h = static_cast<uint32_t>(store.GetInt(std::string(high), 0));
    const auto l = static_cast<uint32_t>(store.GetInt(std::string(low), 0));
    return (static_cast<uint64_t>(h) << 32) | l;
}

/// What a save kept, read back before any of it is believed.
struct Kept {
    std::array<BingoCardData, SlotConf::CardMax> cards{};
    std::array<uint8_t, 60> balls{};
    std::array<uint64_t, 4> random{};
    int32_t state = 0;
    int32_t ballCount = 0;
    int32_t bet = 0;
    int32_t open = 0;
    int32_t prize = 0;
    int32_t price = 0;
    int32_t extras = 0;
    int32_t handBet = 0;
    int32_t handOpen = 0;
    uint32_t hands = 0;
    SlotHand hand;
};

Kept ReadKept(PreferenceStore& store) {
    Kept kept;
    const auto get = [&store](std::string_view key) { return store.GetInt(std::string(key), -1); };
    uint8_t* cards = kept.cards[0].numbers.data();
    static_assert(sizeof(kept.cards) == kCardNumbers);
    for (int k = 0; k < kPackedKeys; ++k) {
        Unpack(store.GetInt(std::string(kCardKeys[k].View()), 0), cards + kPerKey * k);
        Unpack(store.GetInt(std::string(kBallKeys[k].View()), 0), kept.balls.data() + kPerKey * k);
    }
    for (size_t w = 0; w < kept.random.size(); ++w) {
        kept.random[w] = Join(store, kRandomKeys[2 * w].View(), kRandomKeys[2 * w + 1].View());
    }
    kept.state = get(kStateKey);
    kept.ballCount = get(kBallCountKey);
    kept.bet = get(kBetKey);
    kept.open = get(kOpenKey);
    kept.prize = get(kPrizeKey);
    kept.price = get(kPriceKey);
    kept.hands = static_cast<uint32_t>(store.GetInt(kHandsKey, 0));
    kept.handBet = get(kHandBetKey);
    kept.handOpen = get(kHandOpenKey);
    kept.hand.bet = static_cast<uint8_t>(std::clamp(kept.handBet, 0, SlotConf::BetMax));
    kept.hand.cardOpen = static_cast<uint8_t>(std::clamp(kept.handOpen, 0, SlotConf::CardMax));
    kept.hand.stake = get(kStakeKey);
    kept.hand.jackpot = static_cast<uint32_t>(store.GetInt(kHandJackpotKey, 0));
    kept.hand.time = static_cast<int64_t>(Join(store, kTimeHighKey, kTimeLowKey));
    kept.extras = get(kExtraCountKey);
    kept.hand.extraCount = static_cast<uint8_t>(std::clamp(kept.extras, 0, kExtraMax));
    for (int e = 0; e < kExtraMax; ++e) {
        kept.hand.extraPrices[e] = store.GetInt(std::string(kExtraKeys[e].View()), 0);
    }
    kept.hand.ballCount = static_cast<uint32_t>(std::max(kept.ballCount, 0));
    kept.hand.nextPrice = kept.price;
    return kept;
}

/// Four cards as the deal makes them: column c of each holds three numbers of 18c + 1 to
/// 18c + 18, ascending, and the sixty numbers are all different.
bool DealtCards(const std::array<BingoCardData, SlotConf::CardMax>& cards) {
    std::array<bool, 91> seen{};
    for (const BingoCardData& card : cards) {
        for (int c = 0; c < 5; ++c) {
            int last = 0;
            for (int row = 0; row < 3; ++row) {
                const int v = card.numbers[c + 5 * row];
                if (v <= last || v < 18 * c + 1 || v > 18 * c + 18 || seen[v]) {
                    return false;
                }
                seen[v] = true;
                last = v;
            }
        }
    }
    return true;
}

/// The sixty card numbers in some order.
bool OrderOfCards(const std::array<uint8_t, 60>& balls,
                  const std::array<BingoCardData, SlotConf::CardMax>& cards) {
    std::array<uint8_t, 60> sorted = balls;
    std::array<uint8_t, 60> numbers{};
    std::memcpy(numbers.data(), cards.data(), numbers.size());
    std::sort(sorted.begin(), sorted.end());
    std::sort(numbers.begin(), numbers.end());
    return sorted == numbers;
}

/// The kept state holds together; the hand, when there is one, is a hand the game could
/// have played.
bool Sound(const Kept& k) {
    if (k.bet < 1 || k.bet > SlotConf::BetMax || k.open < 1 || k.open > SlotConf::CardMax ||
        k.prize < 0 || !DealtCards(k.cards)) {
        return false;
    }
    if (k.ballCount == 0) {
        return k.state == static_cast<int32_t>(SlotState::BET);
    }
    const bool extra = k.state == static_cast<int32_t>(SlotState::EXTRA);
    const bool known = extra || k.state == static_cast<int32_t>(SlotState::BET);
    const int last = extra ? SlotConf::BallsMax - 1 : SlotConf::BallsMax;
    // In the extra phase the bet cannot have changed since the stake.
    const bool sameBet = k.handBet == k.bet && k.handOpen == k.open;
    if (!known || k.ballCount < kHandBalls || k.ballCount > last ||
        (extra && (k.price < 0 || !sameBet)) || k.handBet < 1 || k.handBet > SlotConf::BetMax ||
        k.handOpen < 1 || k.handOpen > SlotConf::CardMax ||
        k.hand.stake != k.handBet * k.handOpen || k.extras != k.ballCount - kHandBalls ||
        !OrderOfCards(k.balls, k.cards)) {
        return false;
    }
    return std::all_of(k.hand.extraPrices.begin(), k.hand.extraPrices.begin() + k.hand.extraCount,
                       [](int32_t price) { return price >= 0; });
}

}  // namespace

bool Slot::FirstStartReplacesBalance(PreferenceStore& store) {
    // Two defaults tell a missing key from a stored one.
    const bool credit = store.GetInt(kCreditKey, 0) != 0 || store.GetInt(kCreditKey, 1) != 1;
    return credit && store.GetInt(kJackpotKey, 0) == 0;
}

int Slot::DealNewCards() {
    if (data.state == SlotState::EXTRA) {
        return -1;
    }
    ShuffleCards();
    hand.ballCount = 0;  // the last hand's balls are not of these cards
    Save();
    return 0;
}

void Slot::NoteHand() {
    if (data.hands != hand.number) {
        // Play took a new stake: the hand starts here.
        hand = SlotHand{};
        hand.number = data.hands;
        hand.time = services_.clock->Now();
        hand.bet = data.bet;
        hand.cardOpen = data.cardOpen;
        hand.stake = GetPrice();
        hand.jackpot = change.jackpotPaid;
    } else if (hand.ballCount != 0 && data.ballCount > hand.ballCount &&
               hand.extraCount < hand.extraPrices.size()) {
        hand.extraPrices[hand.extraCount++] = hand.nextPrice;  // BuyExtra charged it
    } else if (hand.ballCount == 0) {
        return;  // no hand since the deal
    }
    hand.ballCount = data.ballCount;
    hand.nextPrice = extraPrice;
}

void Slot::ResumeSaved() {
    PreferenceStore& store = *services_.store;
    if (store.GetInt(kFormatKey, 0) != kFormat) {
        return;
    }
    Kept kept = ReadKept(store);
    if (!Sound(kept)) {
        if (services_.log != nullptr) {
            services_.log->Write(
                "prefs: the saved cards and hand do not hold together; dealt anew");
        }
        return;
    }
    data.card = kept.cards;
    UpdateCardReference();
    data.bet = static_cast<uint8_t>(kept.bet);
    data.cardOpen = static_cast<uint8_t>(kept.open);
    data.hands = kept.hands;
    const bool seeded = std::any_of(kept.random.begin(), kept.random.end(),
                                    [](uint64_t word) { return word != 0; });
    if (xoshiro_ != nullptr && seeded) {
        xoshiro_->SetState(kept.random);
    }
    hand = kept.hand;
    hand.number = data.hands;
    extraPrice = kept.price;
    data.prize = static_cast<uint32_t>(kept.prize);
    change = {data.credit, 0, 0};
    if (kept.ballCount == 0) {
        std::memcpy(data.balls.data(), data.card.data(), sizeof(data.balls));
        return;
    }
    data.balls = kept.balls;
    data.ballCount = static_cast<uint32_t>(kept.ballCount);
    data.state = static_cast<SlotState>(kept.state);
    // The evaluation the hand's last step left, at the hand's own bet, as the next purchase
    // compares against it.
    const bool thirty = data.ballCount == static_cast<uint32_t>(kHandBalls);
    data.bet = hand.bet;
    data.cardOpen = hand.cardOpen;
    Evaluate(static_cast<int>(data.ballCount), true, thirty, result);
    result.jackpot1 = thirty ? hand.jackpot : 0;
    data.bet = static_cast<uint8_t>(kept.bet);
    data.cardOpen = static_cast<uint8_t>(kept.open);
}

void Slot::WriteSaved() {
    std::array<PreferenceEntry, kSavedKeys> keys{};
    size_t n = 0;
    const auto put = [&keys, &n](std::string_view key, int32_t value) { keys[n++] = {key, value}; };
    put(kCreditKey, data.credit);
    put(kLastDailyKey, static_cast<int32_t>(static_cast<uint32_t>(data.lastFreeCreditCan)));
    put(kJackpotKey, static_cast<int32_t>(data.jackpot1));
    put(kFormatKey, kFormat);
    put(kStateKey, static_cast<int32_t>(data.state));
    put(kBallCountKey, static_cast<int32_t>(hand.ballCount != 0 ? data.ballCount : 0));
    put(kBetKey, data.bet);
    put(kOpenKey, data.cardOpen);
    put(kPrizeKey, static_cast<int32_t>(data.prize));
    put(kPriceKey, extraPrice);
    put(kHandsKey, static_cast<int32_t>(data.hands));
    put(kHandBetKey, hand.bet);
    put(kHandOpenKey, hand.cardOpen);
    put(kStakeKey, hand.stake);
    put(kHandJackpotKey, static_cast<int32_t>(hand.jackpot));
    put(kTimeHighKey, High(static_cast<uint64_t>(hand.time)));
    put(kTimeLowKey, Low(static_cast<uint64_t>(hand.time)));
    put(kExtraCountKey, hand.extraCount);
    const uint8_t* cards = data.card[0].numbers.data();
    for (int k = 0; k < kPackedKeys; ++k) {
        put(kCardKeys[k].View(), Pack(cards + kPerKey * k));
        put(kBallKeys[k].View(), Pack(data.balls.data() + kPerKey * k));
    }
    const std::array<uint64_t, 4> random =
        xoshiro_ != nullptr ? xoshiro_->State() : std::array<uint64_t, 4>{};
    for (size_t w = 0; w < random.size(); ++w) {
        put(kRandomKeys[2 * w].View(), High(random[w]));
        put(kRandomKeys[2 * w + 1].View(), Low(random[w]));
    }
    for (int e = 0; e < kExtraMax; ++e) {
        put(kExtraKeys[e].View(), hand.extraPrices[e]);
    }
    // One change of the store: a crash keeps all of them or none.
    services_.store->SetInts(std::span<const PreferenceEntry>(keys.data(), n));
}

}  // namespace bingo
