#pragma once

#include <array>
#include <cstdint>

#include "model/BallPlaces.h"
#include "model/HandKernel.h"
#include "model/HandSums.h"
#include "model/SlotChange.h"
#include "model/SlotData.h"
#include "model/SlotHand.h"
#include "model/SlotResult.h"
#include "model/SlotStats.h"
#include "platform/Services.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

/// The game object: balance, cards, ball order, jackpot and statistics, and the operations
/// that deal, evaluate, steer and play hands. Every random choice is one call of the random
/// source, in a fixed order, so a seed reproduces a run. No operation allocates in the hand
/// loop and none throws; refusals return -1 and change nothing.
class Slot {
public:
    explicit Slot(const Services& services);

    SlotData data;
    SlotStats stats;
    /// Latest evaluation of the current hand, made by Play and BuyExtra.
    SlotResult result;
    /// What the last Play, BuyExtra or StopExtra paid, and the balance before it.
    SlotChange change;
    /// Price of the next extra ball; meaningful in EXTRA, where 0 is a free ball.
    int32_t extraPrice = 0;
    bool initied = false;
    /// Nothing is saved while set.
    bool isSimulator = false;
    /// [n][0] the card holding number n, [n][1] its cell; row 0 unused. Written by the deal.
    std::array<std::array<uint8_t, 2>, 91> cardReference{};
    /// The hand last played, noted at every save and saved with the balance.
    SlotHand hand;

    // Life cycle and credit top-ups.
    void Init();
    void tryInit();
    /// Seconds still to wait for the free top-up; 0 when it may be taken now.
    int64_t FreeCreditWait();
    void AddFreeCredit();
    void AddRewardCredit();
    void SetSimulator(bool on);
    /// True when the store held a balance but no jackpot, which Init takes for a first start
    /// and so replaces with the starting balance.
    static bool FirstStartReplacesBalance(PreferenceStore& store);

    // Cards and ball order.
    void ShuffleCards();
    /// The player's new deal between hands: ShuffleCards, then saved, so that the hands that
    /// follow are drawn from these cards whatever stops the game. Refused (-1) in EXTRA.
    int DealNewCards();
    /// Hand price: open cards times bet.
    int GetPrice() const;
    /// Credits that prize kind pays on one card at the current bet.
    uint32_t PrizeValue(int kind) const;
    /// Sets the bet per card; a value past either end wraps round to the other (11 is 1,
    /// 0 is 10). Refused (-1, nothing changes) while a hand is open in the extra phase.
    int SetBet(int bet);
    /// Sets the number of open cards, wrapping the same way within 1 to 4.
    int SetCardsOpen(int cards);

    // Evaluation.
    /// A fresh result with the marks of the first count balls.
    SlotResult MarkBalls(int count) const;
    /// Fills the paid and good patterns of the open cards into result and returns it.
    SlotResult CheckPrizes(SlotResult result, bool extra, bool canJack) const;
    /// What the cards show once the first count balls of the hand are out: for the first
    /// 29 a fresh evaluation without the extra and jackpot switches, from the thirtieth on
    /// the hand's own result.
    SlotResult ShownResult(int count) const;

    // Extra-ball price and steering.
    /// Price of the ball after ballPos drawn balls, or -1 when no extra ball is offered.
    int GetExtraPrice(int ballPos) const;
    /// The swap after a purchase; true when the ball just bought was exchanged.
    bool MoveExtra(bool hasPrize);

    // Hand play. Each returns 0 on success and -1, changing nothing, on refusal.
    int Play();
    int BuyExtra();
    int StopExtra();

private:
    friend struct SlotProbe;  // test access to the steering and persistence steps

    void Load();
    void Save();
    /// Notes the step the last operation made in the hand (a new stake, an extra ball).
    void NoteHand();
    /// Takes up the cards, the random source's state and the hand that a save kept, when the
    /// store holds them and they make sense; otherwise the fresh deal of Init stands.
    void ResumeSaved();
    /// Writes the balance, the jackpot, the top-up time and the kept state as one change.
    void WriteSaved();
    void checkJackLimits();
    void UpdateCardReference();
    void ShuffleBalls();
    static int BitCount(int i);
    /// True when a ball was moved.
    bool PrizeMove();
    bool PrizeMove(int card);
    int RandBit(uint32_t mask);
    HandSums NextHand();
    void PayPrizes();
    void DebugChanged(int pos);
    void WriteDebugLine(int pos);

    /// MarkBalls and CheckPrizes into out, without copying the record around; returns the
    /// sums that the hand's bookkeeping reads.
    HandSums Evaluate(int count, bool extra, bool canJack, SlotResult& out) const;
    void Mark(int count, SlotResult& out) const;
    /// Clears what an evaluation fills, keeping the marks, then scores.
    void Check(SlotResult& out, bool extra, bool canJack) const;
    /// The price rule over counted good patterns per kind, goods(k) for kind k.
    template <class Goods>
    int ExtraPriceFrom(int ballPos, Goods goods) const;

    Services services_;
    // The default generator seen through its concrete type, so the ball shuffle can inline
    // its draws; nullptr for any other source. Draws and their order stay the same.
    XoshiroRandom* xoshiro_ = nullptr;
    /// The inner loops for the instruction set chosen when the game object was made.
    const HandKernel* kernel_ = nullptr;
    /// The card references as places in a word of marks; follows UpdateCardReference.
    BallPlaces places_{cardReference};
    /// The log throws every line away, so the debug aid need not ask it each hand.
    bool silentLog_ = false;
};

}  // namespace bingo
