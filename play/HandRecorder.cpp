/*
 * Builds the record of the hand in play and hands it to the recall and the figures when it closes.
 * Started opens a record, ExtraBought adds prices to it, and each of them, like Stopped, closes it
 * once the slot is back in the BET state. Resumed rebuilds the record after a restart from what
 * the slot kept. open_ tells whether a hand is under way.
 */
#include "play/HandRecorder.h"

#include <algorithm>

#include "model/SlotConf.h"
#include "model/SlotState.h"

namespace bingo {

std::optional<HandRecord> HandRecorder::Started(const Slot& slot, int64_t now) {
    if (slot.isSimulator) {
        return std::nullopt;
    }
    hand_ = HandRecord{};
    // The time the game object kept with the hand, so that the record made again after a
    // stop is the same record.
    hand_.time = slot.hand.ballCount != 0 ? slot.hand.time : now;
    hand_.bet = slot.data.bet;
    hand_.cardOpen = slot.data.cardOpen;
    for (size_t c = 0; c < hand_.cards.size(); ++c) {
        hand_.cards[c] = slot.data.card[c].numbers;
    }
    hand_.stake = slot.GetPrice();
    hand_.jackpot = slot.change.jackpotPaid;
    open_ = true;
    // A hand without an extra phase is already over here, so it is closed and returned at once.
    return CloseIfDone(slot);
}

std::optional<HandRecord> HandRecorder::ExtraBought(const Slot& slot, int32_t price) {
    if (!open_) {
        return std::nullopt;
    }
    // A price beyond the array is left out, but the hand can still close.
    if (hand_.extraCount < hand_.extraPrices.size()) {
        hand_.extraPrices[hand_.extraCount++] = price;
    }
    return CloseIfDone(slot);
}

std::optional<HandRecord> HandRecorder::Stopped(const Slot& slot) {
    return open_ ? CloseIfDone(slot) : std::nullopt;
}

std::optional<HandRecord> HandRecorder::Resumed(const Slot& slot) {
    const SlotHand& kept = slot.hand;
    if (slot.isSimulator || kept.ballCount == 0) {
        return std::nullopt;
    }
    // Starts from a blank record because the comparison below covers whole arrays, unused entries
    // included.
    hand_ = HandRecord{};
    hand_.time = kept.time;
    hand_.bet = kept.bet;
    hand_.cardOpen = kept.cardOpen;
    for (size_t c = 0; c < hand_.cards.size(); ++c) {
        hand_.cards[c] = slot.data.card[c].numbers;
    }
    hand_.stake = kept.stake;
    hand_.jackpot = kept.jackpot;
    hand_.extraCount = kept.extraCount;
    std::copy(kept.extraPrices.begin(), kept.extraPrices.end(), hand_.extraPrices.begin());
    // In the extra phase the record stays open, and later calls complete and close it.
    open_ = slot.data.state == SlotState::EXTRA;
    if (open_) {
        return std::nullopt;
    }
    Finish(slot);
    hand_.prize = slot.data.prize;  // what the close paid
    // The hand may have been saved before the stop. An equal last record means it was, so it is
    // not added twice; the figures check the hand's number instead.
    if (recall != nullptr && (recall->Hands().empty() || recall->Hands().back() != hand_)) {
        recall->Add(hand_);
    }
    if (figures != nullptr && !figures->Counted(kept.number)) {
        figures->AddMissed(hand_, kept.number);
    }
    return hand_;
}

// Reads slot.change, so it must run while that still describes the move that closed the hand.
std::optional<HandRecord> HandRecorder::CloseIfDone(const Slot& slot) {
    if (slot.data.state != SlotState::BET) {
        return std::nullopt;
    }
    open_ = false;
    Finish(slot);
    hand_.prize = slot.change.prizePaid;
    if (recall != nullptr) {
        recall->Add(hand_);
    }
    if (figures != nullptr) {
        figures->Add(hand_, slot.hand.number);
    }
    return hand_;
}

void HandRecorder::Finish(const Slot& slot) {
    hand_.ballCount = static_cast<uint8_t>(slot.data.ballCount);
    for (size_t i = 0; i < hand_.ballCount && i < hand_.balls.size(); ++i) {
        hand_.balls[i] = slot.data.balls[i];
    }
    for (size_t c = 0; c < hand_.paidPatterns.size(); ++c) {
        // Cards that were not open are recorded as paid nothing, whatever the result holds for
        // them.
        hand_.paidPatterns[c] = c < hand_.cardOpen ? slot.result.cards[c].maskMaskId : 0u;
    }
}

// Works out a card's win from its record alone. Bit j stands for pattern j: with a bet of 2 and
// paid bits 0 and 2, the win is twice the sum of those two table prizes. A card index out of range
// wins 0.
uint32_t HandRecorder::CardWin(const HandRecord& hand, int32_t card) {
    if (card < 0 || card >= static_cast<int32_t>(hand.paidPatterns.size())) {
        return 0;
    }
    uint32_t win = 0;
    const uint32_t paid = hand.paidPatterns[static_cast<size_t>(card)];
    for (size_t j = 0; j < SlotConf::prizeMask.size(); ++j) {
        if ((paid >> j & 1u) != 0) {
            win += SlotConf::prizeTable[SlotConf::prizeMask[j][1]] * hand.bet;
        }
    }
    return win;
}

}  // namespace bingo
