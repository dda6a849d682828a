#pragma once

#include <cstdint>
#include <optional>

#include "platform/PreferenceStore.h"
#include "play/HandRecord.h"

namespace bingo {

/// What a stretch of play cost and brought.
struct PlayFigures {
    int64_t hands = 0;
    /// Credits staked on hands and paid for extra balls.
    int64_t staked = 0;
    /// Credits won: prizes and jackpots.
    int64_t won = 0;
    int64_t biggestWin = 0;
    int64_t extraBalls = 0;
    /// Seconds on the play screen.
    double seconds = 0.0;

    /// Won less staked: what the balance gained (below 0: lost).
    int64_t Net() const { return won - staked; }
    /// Counts a hand that has closed.
    void Add(const HandRecord& hand);

    friend bool operator==(const PlayFigures&, const PlayFigures&) = default;
};

/// The figures of this session and of all time; the all-time ones live in the preference
/// file under keys of their own (64-bit counts as two 32-bit halves), read at start and
/// written after every hand, and can be reset.
class SessionFigures {
public:
    /// Reads the all-time figures from store (not owned; may be null: memory only).
    explicit SessionFigures(PreferenceStore* store);

    const PlayFigures& Session() const { return session_; }
    const PlayFigures& AllTime() const { return allTime_; }

    /// Counts a closed hand into both and saves the all-time figures; number, when given, is
    /// the game object's number for it (SlotHand::number), kept to tell whether it counted.
    void Add(const HandRecord& hand, std::optional<uint32_t> number = std::nullopt);
    /// Counts a hand that the last run closed but stopped before counting (its save of the
    /// balance came first): into the all-time figures only, and saves.
    void AddMissed(const HandRecord& hand, uint32_t number);
    /// True when the hand of that number is the last one counted.
    bool Counted(uint32_t number) const { return lastHand_ == number; }
    /// Adds play time (seconds on the play screen); saved with the next hand or reset.
    void AddTime(double seconds);
    /// Clears the all-time figures (this session's stay) and saves.
    void ResetAllTime();
    /// Writes the all-time figures (the time played since the last hand, on the way out).
    void Save();

private:
    PreferenceStore* store_;
    PlayFigures session_;
    PlayFigures allTime_;
    std::optional<uint32_t> lastHand_;
};

}  // namespace bingo
