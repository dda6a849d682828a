#pragma once

#include <cstdint>
#include <optional>

#include "model/Slot.h"
#include "play/HandRecall.h"
#include "play/HandRecord.h"
#include "play/SessionFigures.h"

namespace bingo {

/// Follows the hand the game object plays, from its stake to its close, and hands the
/// finished record to the recall of recent hands and to the play figures. The play
/// controller tells it what it asked of the game object; a simulated hand is never noted.
class HandRecorder {
public:
    /// Both may be null: the hand is then not kept there. Neither is owned.
    HandRecall* recall = nullptr;
    SessionFigures* figures = nullptr;

    /// After a Play the game object took: the hand's cards, stake and jackpot, at time now
    /// (Unix seconds). Closes it at once when the game object did.
    std::optional<HandRecord> Started(const Slot& slot, int64_t now);
    /// After a BuyExtra the game object took, at price; closes the hand when it closed.
    std::optional<HandRecord> ExtraBought(const Slot& slot, int32_t price);
    /// After a StopExtra (from the play button or on the way out).
    std::optional<HandRecord> Stopped(const Slot& slot);
    /// After Init took up the hand a stopped run left (Slot::hand): a hand still open is
    /// followed on from where it stood; a closed one goes into the recall and the figures
    /// that missed it, since the run stopped between the save of the balance and theirs.
    /// The closed hand, or nothing.
    std::optional<HandRecord> Resumed(const Slot& slot);

    /// True between a hand's stake and its close.
    bool Open() const { return open_; }
    /// The hand as far as it has been played.
    const HandRecord& Current() const { return hand_; }

    /// What one card of a recorded hand won: its paid patterns at the hand's bet.
    static uint32_t CardWin(const HandRecord& hand, int32_t card);

private:
    /// The finished record, when the game object has closed the hand.
    std::optional<HandRecord> CloseIfDone(const Slot& slot);
    /// Writes the balls and the paid patterns the hand ended with into hand_.
    void Finish(const Slot& slot);

    HandRecord hand_;
    bool open_ = false;
};

}  // namespace bingo
