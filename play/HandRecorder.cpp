#include "play/HandRecorder.h"

#include "model/SlotConf.h"
#include "model/SlotState.h"

namespace bingo {

std::optional<HandRecord> HandRecorder::Started(const Slot& slot, int64_t now) {
    if (slot.isSimulator) {
        return std::nullopt;
    }
    hand_ = HandRecord{};
    hand_.time = now;
    hand_.bet = slot.data.bet;
    hand_.cardOpen = slot.data.cardOpen;
    for (size_t c = 0; c < hand_.cards.size(); ++c) {
        hand_.cards[c] = slot.data.card[c].numbers;
    }
    hand_.stake = slot.GetPrice();
    hand_.jackpot = slot.change.jackpotPaid;
    open_ = true;
    return CloseIfDone(slot);
}

std::optional<HandRecord> HandRecorder::ExtraBought(const Slot& slot, int32_t price) {
    if (!open_) {
        return std::nullopt;
    }
    if (hand_.extraCount < hand_.extraPrices.size()) {
        hand_.extraPrices[hand_.extraCount++] = price;
    }
    return CloseIfDone(slot);
}

std::optional<HandRecord> HandRecorder::Stopped(const Slot& slot) {
    return open_ ? CloseIfDone(slot) : std::nullopt;
}

std::optional<HandRecord> HandRecorder::CloseIfDone(const Slot& slot) {
    if (slot.data.state != SlotState::BET) {
        return std::nullopt;
    }
    open_ = false;
    hand_.ballCount = static_cast<uint8_t>(slot.data.ballCount);
    for (size_t i = 0; i < hand_.ballCount && i < hand_.balls.size(); ++i) {
        hand_.balls[i] = slot.data.balls[i];
    }
    for (size_t c = 0; c < hand_.paidPatterns.size(); ++c) {
        hand_.paidPatterns[c] = c < hand_.cardOpen ? slot.result.cards[c].maskMaskId : 0u;
    }
    hand_.prize = slot.change.prizePaid;
    if (recall != nullptr) {
        recall->Add(hand_);
    }
    if (figures != nullptr) {
        figures->Add(hand_);
    }
    return hand_;
}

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
