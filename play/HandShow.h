#pragma once

#include <cstdint>

#include "runtime/Sequence.h"

namespace bingo {

class GameCtrl;

/// What the play screen is showing of a hand. The model's state (bet or extra phase) says
/// what the hand is; the phase says what moves on screen.
enum class ShowPhase : uint8_t {
    IDLE,        // nothing moves: the bet phase, or an extra phase waiting for the player
    COUNTDOWN,   // the 3-2-1 before an interstitial advert
    DROP,        // the thirty balls roll, paused or not
    DROP_EXTRA,  // one extra ball rolls, or waits under its scratch cover
    JACKPOT,     // the jackpot is counted in while the extra phase stays open
    PAYING,      // the hand's payout: the jackpot first when it was won, then the prize
};

/// What a press of the play button does in the situation at hand.
enum class PlayAction : uint8_t { NOTHING, SIMULATE, HURRY, CLOSE_EXTRA, START_HAND, PAUSE };

/// What a press of the extra-ball button does.
enum class ExtraAction : uint8_t { NOTHING, SCRATCH, HURRY, START_TURBO, BUY };

/// The show of a hand on the play screen, from the first ball to the last coin, and the
/// advert countdown between hands: the one owner of what is moving and of what a press may
/// do meanwhile. Each hand runs as one sequence: it drops the balls, waits for the last one
/// to settle and then for the count-ups it started. The controller's flags that other code
/// reads (ballDropping, soundPlaying, prizePaying, jackpotPaying, ballDroppingExtra,
/// pauseDrop, pauseDropOne, fastPay, adWaitOn) are written here only.
class HandShow {
public:
    explicit HandShow(GameCtrl& ctrl) : ctrl_(&ctrl) {}
    /// A copy shows nothing yet and still serves the original controller until its own
    /// controller takes it over with Serve.
    HandShow(const HandShow& other) : ctrl_(other.ctrl_) {}
    HandShow& operator=(const HandShow&) = delete;
    HandShow& operator=(HandShow&&) = default;
    /// Serves ctrl from now on, starting idle.
    void Serve(GameCtrl& ctrl) { *this = HandShow(ctrl); }

    ShowPhase Phase() const { return phase_; }
    /// The sequence of the show running now, if any: a drop with its payout, a close's
    /// payout, or the advert countdown.
    SequenceHandle Running() const { return hand_; }
    /// The pattern sounds of a ball are still playing.
    bool SoundsPlaying() const;
    /// The jackpot count-up runs.
    bool JackpotCounting() const;

    // --- what a press may do now
    PlayAction WhatPlayDoes(bool simulatorShown) const;
    ExtraAction WhatExtraDoes() const;
    /// Bet, open cards and card numbers may change: no countdown, no drop, no extra phase.
    bool SetupOpen() const;
    /// The player may leave the screen: no countdown, no drop, no prize count-up.
    bool CanLeave() const;
    /// Automatic play may count its idle time and press: no drop, no prize count-up.
    bool AutoMayAct() const;

    // --- the shows; each follows an operation of the game object that decided what to show
    /// After Slot.Play: the thirty balls, then the payout.
    void ShowHand(bool turbo);
    /// After Slot.BuyExtra: the newest ball (under its scratch cover when a full card is
    /// one ball away), then the payout when it closed the hand.
    void ShowExtraBall();
    /// After Slot.StopExtra: the screen leaves the extra phase, and the prize count-up runs
    /// when there is a prize.
    void ShowClose();
    /// The count-up of the prize the last operation paid, after a jackpot count-up that runs.
    void ShowPayout();
    /// The advert countdown; the interstitial shows at its end.
    void ShowCountdown();
    /// The last ball of a drop came to rest (or the 41st ball, which has no place).
    void OnDropEnd();
    /// The hand the game object took up after a stop, shown as its drop would have left it:
    /// every ball out at rest, the cards marked, the extra phase on offer with its price or
    /// the hand closed with its prize paid. Nothing is counted up again.
    void ShowResumed();

    // --- the player's hand in a running show
    /// During the thirty-ball drop: pause it; while paused, let one more ball fall, and a
    /// second press within half a second resumes.
    void PauseOrStep();
    /// Rubs off one step of the scratch cover; the last step lets the ball roll.
    void Scratch();
    /// The prize count-up pays the rest at its next step.
    void Hurry();

    // --- the timed sequences
    /// The show of one drop: its balls one by one, then the wait for the last to settle and
    /// for the count-ups that its end started.
    Sequence animeBallDropping(int32_t start, int32_t count, bool turbo);
    Sequence animePrizePay(int32_t prizeValue);
    Sequence animeJackpot();
    Sequence InterstitialCounter();

private:
    friend struct HandShowProbe;  // tests put the show into a phase directly

    void SetPhase(ShowPhase phase);
    /// The extra phase's offer: the free ball's badge, the price, the near-wins' total and
    /// the marker; at the drop's end and when a kept hand comes back in that phase.
    void ShowExtraOffer();
    /// Writes the controller's flags from the phase and the running sequences.
    void Publish();
    /// The balance the credit counter shows while stillToCome of the last payout has not
    /// been counted in yet.
    int32_t ShownCredit(int64_t stillToCome) const;

    GameCtrl* ctrl_;
    ShowPhase phase_ = ShowPhase::IDLE;
    bool dropEnded_ = true;
    bool jackpotCounting_ = false;
    SequenceHandle hand_;
    SequenceHandle jackpot_;
    SequenceHandle prize_;
};

}  // namespace bingo
