/*
 * Keeps two running totals of play, one for the session and one for all time, and mirrors the
 * second in a preference store. The constructor reads the stored totals, both ways of adding a
 * hand update memory and end in Save, and AddTime changes memory only, until some later Save. With
 * a null store the totals still count, but nothing is read or written.
 */
#include "play/SessionFigures.h"

#include <algorithm>
#include <array>
#include <string>

namespace bingo {

namespace {

// The keys of the all-time figures; a 64-bit count is kept as its high and low halves.
constexpr const char* kHands = "STATHANDS";
constexpr const char* kStakedHigh = "STATSTAKEDH";
constexpr const char* kStakedLow = "STATSTAKEDL";
constexpr const char* kWonHigh = "STATWONH";
constexpr const char* kWonLow = "STATWONL";
constexpr const char* kBiggestWin = "STATBIGWIN";
constexpr const char* kExtraBalls = "STATEXTRAS";
constexpr const char* kSeconds = "STATSECONDS";
constexpr const char* kLastHand = "STATLASTHAND";

// Each half passes through uint32_t first, so that a low half stored as a negative int is not
// sign-extended over the high one: high 1 and low -1 give 8589934591.
int64_t Read64(PreferenceStore& store, const char* high, const char* low) {
    const auto h = static_cast<uint32_t>(store.GetInt(high, 0));
    const auto l = static_cast<uint32_t>(store.GetInt(low, 0));
    return static_cast<int64_t>((static_cast<uint64_t>(h) << 32) | l);
}

int32_t Low(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t High(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}

/// A count that fits 32 bits, never below 0.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

}  // namespace

void PlayFigures::Add(const HandRecord& hand) {
    hands += 1;
    staked += hand.Cost();
    won += hand.Win();
    biggestWin = std::max(biggestWin, hand.Win());
    extraBalls += hand.extraCount;
}

SessionFigures::SessionFigures(PreferenceStore* store) : store_(store) {
    if (store_ == nullptr) {
        return;
    }
    PreferenceStore& s = *store_;
    // A negative stored count is read as 0; the two 64-bit totals are taken as they stand.
    allTime_.hands = std::max(s.GetInt(kHands, 0), 0);
    allTime_.staked = Read64(s, kStakedHigh, kStakedLow);
    allTime_.won = Read64(s, kWonHigh, kWonLow);
    allTime_.biggestWin = std::max(s.GetInt(kBiggestWin, 0), 0);
    allTime_.extraBalls = std::max(s.GetInt(kExtraBalls, 0), 0);
    allTime_.seconds = std::max(s.GetInt(kSeconds, 0), 0);
    // Two defaults tell a missing key from a stored one.
    if (s.GetInt(kLastHand, 0) != 0 || s.GetInt(kLastHand, 1) != 1) {
        // The stored int's bits are read back as unsigned, so a hand number above INT32_MAX
        // survives the round trip.
        lastHand_ = static_cast<uint32_t>(s.GetInt(kLastHand, 0));
    }
}

void SessionFigures::Add(const HandRecord& hand, std::optional<uint32_t> number) {
    session_.Add(hand);
    allTime_.Add(hand);
    if (number) {
        lastHand_ = number;
    }
    Save();
}

void SessionFigures::AddMissed(const HandRecord& hand, uint32_t number) {
    allTime_.Add(hand);
    lastHand_ = number;
    Save();
}

void SessionFigures::AddTime(double seconds) {
    session_.seconds += seconds;
    allTime_.seconds += seconds;
}

void SessionFigures::ResetAllTime() {
    // lastHand_ is left alone, so Counted still recognises a hand that was added before the reset.
    allTime_ = PlayFigures{};
    Save();
}

void SessionFigures::Save() {
    if (store_ == nullptr) {
        return;
    }
    // The last hand's number must stay the final entry, because passing 8 entries instead of 9 is
    // what leaves it out. Seconds lose their fraction here, 12.9 being stored as 12, while the
    // total in memory keeps it.
    const std::array<PreferenceEntry, 9> keys = {{
        {kHands, Clamp32(allTime_.hands)},
        {kStakedHigh, High(allTime_.staked)},
        {kStakedLow, Low(allTime_.staked)},
        {kWonHigh, High(allTime_.won)},
        {kWonLow, Low(allTime_.won)},
        {kBiggestWin, Clamp32(allTime_.biggestWin)},
        {kExtraBalls, Clamp32(allTime_.extraBalls)},
        {kSeconds, Clamp32(static_cast<int64_t>(allTime_.seconds))},
        {kLastHand, static_cast<int32_t>(lastHand_.value_or(0))},
    }};
    // Without a hand counted yet there is no number to keep.
    store_->SetInts(std::span<const PreferenceEntry>(keys.data(), lastHand_ ? 9 : 8));
}

}  // namespace bingo
