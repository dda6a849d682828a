/*
 * Answers what a press may do from the phase, the controller's flags and the model's state, and
 * starts the timed shows. A show clears what the previous one left on screen, sets the phase and
 * starts a sequence. The model has settled the outcome before a show begins, so the code here
 * reveals a result and decides none. When the last ball rests, OnDropEnd picks the next phase and
 * starts the count-ups. Phase changes go through SetPhase, which copies them into the controller's
 * flags.
 */
#include "play/HandShow.h"

#include <algorithm>
#include <limits>

#include "play/GameCtrl.h"

namespace bingo {

namespace {

// A second play press within this time after the previous one resumes a paused drop.
constexpr float kQuickPress = 0.5f;

}  // namespace

bool HandShow::SoundsPlaying() const {
    return ctrl_->soundPlaying;
}

bool HandShow::JackpotCounting() const {
    return jackpotCounting_;
}

// The order of the tests is the rule: the countdown blocks even the simulator, and the simulator
// goes ahead of a playing pattern sound, which blocks the rest.
PlayAction HandShow::WhatPlayDoes(bool simulatorShown) const {
    if (phase_ == ShowPhase::COUNTDOWN) {
        return PlayAction::NOTHING;
    }
    if (simulatorShown) {
        return PlayAction::SIMULATE;
    }
    if (SoundsPlaying()) {
        return PlayAction::NOTHING;
    }
    switch (phase_) {
        case ShowPhase::JACKPOT:
        case ShowPhase::PAYING:
            return PlayAction::HURRY;
        case ShowPhase::DROP:
            return PlayAction::PAUSE;
        case ShowPhase::IDLE:
        case ShowPhase::DROP_EXTRA:  // its button is disabled then: only a direct call lands here
        case ShowPhase::COUNTDOWN:
            break;
    }
    return ctrl_->slot.data.state == SlotState::EXTRA ? PlayAction::CLOSE_EXTRA
                                                      : PlayAction::START_HAND;
}

ExtraAction HandShow::WhatExtraDoes() const {
    if (phase_ == ShowPhase::COUNTDOWN) {
        return ExtraAction::NOTHING;
    }
    // Tested before the phase, because a covered ball waits in DROP_EXTRA, where the switch below
    // would answer NOTHING and the cover could not be rubbed off.
    if (ctrl_->scretchBall >= 0) {
        return ExtraAction::SCRATCH;
    }
    if (SoundsPlaying()) {
        return ExtraAction::NOTHING;
    }
    switch (phase_) {
        case ShowPhase::JACKPOT:
        case ShowPhase::PAYING:
            return ExtraAction::HURRY;
        case ShowPhase::DROP:
        case ShowPhase::DROP_EXTRA:
        case ShowPhase::COUNTDOWN:
            return ExtraAction::NOTHING;
        case ShowPhase::IDLE:
            break;
    }
    return ctrl_->slot.data.state == SlotState::EXTRA ? ExtraAction::BUY : ExtraAction::START_TURBO;
}

// A running payout does not close the setup by itself; what counts then is that the model has left
// the extra phase.
bool HandShow::SetupOpen() const {
    const bool moving = phase_ == ShowPhase::COUNTDOWN || phase_ == ShowPhase::DROP ||
                        phase_ == ShowPhase::DROP_EXTRA;
    return !moving && ctrl_->slot.data.state != SlotState::EXTRA;
}

bool HandShow::CanLeave() const {
    return phase_ != ShowPhase::COUNTDOWN && AutoMayAct();
}

// JACKPOT is left out on purpose of the list: an extra phase stays playable while the jackpot is
// counted in. COUNTDOWN is not tested here either, so CanLeave adds it.
bool HandShow::AutoMayAct() const {
    return phase_ != ShowPhase::DROP && phase_ != ShowPhase::DROP_EXTRA &&
           phase_ != ShowPhase::PAYING;
}

void HandShow::ShowHand(bool turbo) {
    GameCtrl& c = *ctrl_;
    if (c.noCredit != nullptr) {
        c.noCredit->Hide();
    }
    c.DimOffer(false);
    c.EndWinShow();
    c.ResetCards();
    // With no pattern remembered from the last hand, each pattern of this one counts as new and
    // gets its sound.
    c.sndMaskMaskId = 0;
    if (c.miniCtrl != nullptr) {
        c.miniCtrl->ClearGood();
        c.miniCtrl->SetStayOn(false);
    }
    c.fastPay = false;
    if (c.extraBlue != nullptr) {
        c.extraBlue->Hide();
    }
    GameCtrl::SetCounterText(c.goodTotal, "");
    c.UpdateBallNumbers(0, true);
    if (c.bigDisplay != nullptr) {
        c.bigDisplay->SetDroping();
    }
    c.pauseDropOne = false;
    c.ballDroppingExtra = false;
    c.pauseDrop = false;
    // Must be false before the sequence starts: the drop waits for it at its end, and a true left
    // from the previous hand would let that wait pass before the last ball rests.
    dropEnded_ = false;
    SetPhase(ShowPhase::DROP);
    c.UpdateButtons();
    hand_ = c.StartSequence(animeBallDropping(0, SlotConf::HandBalls, turbo));
}

void HandShow::ShowExtraBall() {
    GameCtrl& c = *ctrl_;
    if (c.freeExtra != nullptr) {
        c.freeExtra->Hide();
    }
    // The model has already drawn the ball, so with 31 balls the newest has index 30, and the
    // sequence drops just that one.
    const auto newest = static_cast<int32_t>(c.slot.data.ballCount) - 1;
    c.UpdateBallNumbers(newest, false);
    if (c.slot.result.goodCount[0] != 0) {
        c.scretchBall = 0;  // a full card is one ball away: the ball waits under its cover
        if (c.bigDisplay != nullptr) {
            c.bigDisplay->SetBigBall(c.slot.data.balls[static_cast<size_t>(newest)], c.scretchBall);
        }
    }
    if (c.bigDisplay != nullptr) {
        c.bigDisplay->SetDroping();
    }
    c.ballDroppingExtra = true;
    c.pauseDrop = false;
    dropEnded_ = false;
    SetPhase(ShowPhase::DROP_EXTRA);
    c.UpdateButtons();
    hand_ = c.StartSequence(animeBallDropping(newest, 1, false));
}

void HandShow::ShowClose() {
    GameCtrl& c = *ctrl_;
    if (c.noCredit != nullptr) {
        c.noCredit->Hide();  // what it offered was for the hand just closed
    }
    c.DimOffer(true);
    c.CheckHeart();
    if (c.miniCtrl != nullptr) {
        c.miniCtrl->SetStayOn(true);
    }
    if (c.bigDisplay != nullptr) {
        c.bigDisplay->SetBolin();
    }
    if (c.freeExtra != nullptr) {
        c.freeExtra->Hide();
    }
    if (c.slot.data.state == SlotState::BET && c.slot.change.prizePaid != 0) {
        ShowPayout();
        // No drop sequence is running around this payout, so Running() has to be pointed at the
        // count-up itself.
        hand_ = prize_;
    }
    c.UpdateButtons();
    c.StopCardAnimation();
}

void HandShow::ShowCountdown() {
    if (ctrl_->noCredit != nullptr) {
        ctrl_->noCredit->Hide();  // a press that goes to the advert took its place
    }
    ctrl_->StopAutoGame();
    hand_ = ctrl_->StartSequence(InterstitialCounter());
}

void HandShow::ShowExtraOffer() {
    GameCtrl& c = *ctrl_;
    const Slot& slot = c.slot;
    if (slot.extraPrice == 0 && c.freeExtra != nullptr) {
        c.freeExtra->Show();
    }
    if (c.bigDisplay != nullptr) {
        c.bigDisplay->SetExtraPrice(slot.extraPrice);
    }
    GameCtrl::SetCounter(c.goodTotal, slot.result.goodTotal);
    if (c.extraBlue != nullptr) {
        c.extraBlue->Show();
    }
}

void HandShow::OnDropEnd() {
    GameCtrl& c = *ctrl_;
    const Slot& slot = c.slot;
    const bool extraPhase = slot.data.state == SlotState::EXTRA;
    // True only for the thirty-ball drop. After an extra ball the count is 31 or more, so the
    // jackpot and the opening sound are not started a second time.
    if (slot.data.ballCount == static_cast<uint32_t>(SlotConf::HandBalls)) {
        if (slot.change.jackpotPaid != 0) {
            jackpotCounting_ = true;
            jackpot_ = c.StartSequence(animeJackpot());
        }
        if (extraPhase && c.audioCtrl != nullptr) {
            c.PlayClip(c.audioCtrl->sndExtraOpen);
        }
    }
    // The jackpot has to be started before ShowPayout below, since animePrizePay begins by waiting
    // for jackpot_. When both run, PAYING wins over JACKPOT, and animeJackpot leaves that phase
    // alone when it ends.
    ShowPhase next = JackpotCounting() ? ShowPhase::JACKPOT : ShowPhase::IDLE;
    if (extraPhase) {
        ShowExtraOffer();
    } else {
        c.StopCardAnimation();
        c.DimOffer(true);
        if (slot.change.prizePaid != 0) {
            ShowPayout();
            next = ShowPhase::PAYING;
        }
        if (c.bigDisplay != nullptr) {
            c.bigDisplay->SetBolin();
        }
        if (c.miniCtrl != nullptr) {
            c.miniCtrl->SetStayOn(true);
        }
    }
    // Set only after jackpot_ and prize_ hold their new sequences: the drop wakes on this flag and
    // then waits for those two handles.
    dropEnded_ = true;
    SetPhase(next);
    c.UpdateButtons();
    c.CheckHeart();
}

void HandShow::PauseOrStep() {
    GameCtrl& c = *ctrl_;
    if (!c.pauseDrop) {
        c.pauseDrop = true;
        c.UpdateButtons();
    } else {
        // Lets the drop loop pass its pause check once; the loop clears it as the ball goes out.
        // With pauseDropLastTime at 0.3 the press also ends the pause, at 0.8 it gives one ball
        // only.
        c.pauseDropOne = true;
        if (c.pauseDropLastTime < kQuickPress) {
            c.pauseDrop = false;
            c.UpdateButtons();
        }
    }
    c.pauseDropLastTime = 0.0f;
}

void HandShow::Scratch() {
    GameCtrl& c = *ctrl_;
    ++c.scretchBall;
    // With four cover images the steps run from 0 to 3, and the next press gives -1. That value
    // means no cover, and it is what animeBallDropping waits for before it rolls the ball.
    if (c.scretchBall >= static_cast<int32_t>(c.resources.scretch.size())) {
        c.scretchBall = -1;
    }
    if (c.bigDisplay != nullptr && c.slot.data.ballCount > 0) {
        c.bigDisplay->SetBigBall(c.slot.data.balls[c.slot.data.ballCount - 1], c.scretchBall);
    }
    c.ShowPrompts();
}

void HandShow::Hurry() {
    ctrl_->fastPay = true;
}

void HandShow::ShowPayout() {
    SetPhase(ShowPhase::PAYING);
    prize_ =
        ctrl_->StartSequence(animePrizePay(static_cast<int32_t>(ctrl_->slot.change.prizePaid)));
}

void HandShow::SetPhase(ShowPhase phase) {
    phase_ = phase;
    Publish();
}

void HandShow::Publish() {
    GameCtrl& c = *ctrl_;
    c.ballDropping = phase_ == ShowPhase::DROP || phase_ == ShowPhase::DROP_EXTRA;
    c.prizePaying = phase_ == ShowPhase::PAYING;
    // Taken from jackpotCounting_ and not from the phase, since the jackpot can still be counting
    // during PAYING. Change that field before calling SetPhase, or the flag lags behind.
    c.jackpotPaying = JackpotCounting();
    c.adWaitOn = phase_ == ShowPhase::COUNTDOWN;
}

int32_t HandShow::ShownCredit(int64_t stillToCome) const {
    // The credit already contains the payout, so the part not yet counted in is taken off: 500
    // with 120 to come shows 380. The 64-bit sum and the clamp keep an outsized balance from
    // wrapping round.
    const int64_t shown = static_cast<int64_t>(ctrl_->slot.data.credit) - stillToCome;
    return static_cast<int32_t>(std::clamp<int64_t>(shown, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace bingo
