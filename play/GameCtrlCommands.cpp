#include <cstdint>

#include "play/GameCtrl.h"

namespace bingo {
namespace {

// Automatic play's idle times before it acts.
constexpr float kAutoBuyAfter = 1.0f;
constexpr float kAutoCloseAfter = 2.0f;
constexpr float kAutoPlayAfter = 0.5f;
// The heart steps every kHeartStep seconds through kHeartFrames steps, tilted on step 1.
constexpr float kHeartStep = 0.3f;
constexpr int32_t kHeartFrames = 10;
constexpr float kHeartTilt = -12.0f;
// The seventh extra ball of a hand counts one more hand towards the interstitial.
constexpr uint32_t kBallCountingHand = 37;

}  // namespace

void GameCtrl::OnClickPlay(bool byUser) {
    if (show.Phase() == ShowPhase::COUNTDOWN) {
        return;
    }
    autoTime = 0.0f;
    if (byUser && autoGame) {
        ChangeAuto(false);
    }
    switch (show.WhatPlayDoes(simulator != nullptr && simulator->IsShown())) {
        case PlayAction::NOTHING:
            return;
        case PlayAction::SIMULATE:
            // One run at a time: two runs would step the same game object in turn.
            if (!SimulatorRunning()) {
                simulatorSequence = StartSequence(simulatorRun());
            }
            return;
        case PlayAction::HURRY:
            show.Hurry();
            return;
        case PlayAction::CLOSE_EXTRA:
            slot.StopExtra();
            AfterHand(recorder.Stopped(slot));
            show.ShowClose();
            return;
        case PlayAction::START_HAND:
            StartHand(false);
            return;
        case PlayAction::PAUSE:
            show.PauseOrStep();
            return;
    }
}

void GameCtrl::OnClickExtra(bool byUser) {
    if (show.Phase() == ShowPhase::COUNTDOWN) {
        return;
    }
    autoTime = 0.0f;
    if (byUser && autoGame) {
        ChangeAuto(false);
    }
    switch (show.WhatExtraDoes()) {
        case ExtraAction::NOTHING:
            return;
        case ExtraAction::SCRATCH:
            show.Scratch();
            return;
        case ExtraAction::HURRY:
            show.Hurry();
            return;
        case ExtraAction::START_TURBO:
            StartHand(true);
            return;
        case ExtraAction::BUY: {
            const int32_t price = slot.extraPrice;
            if (slot.BuyExtra() != 0) {
                RefuseForCredit();
                return;
            }
            AfterHand(recorder.ExtraBought(slot, price));
            if (slot.data.ballCount == kBallCountingHand) {
                IncriaseInterstitial();
            }
            show.ShowExtraBall();
            return;
        }
    }
}

void GameCtrl::StartHand(bool turbo) {
    if (CheckInterstitial()) {
        return;
    }
    if (slot.Play() == 0) {
        AfterHand(recorder.Started(slot, clock_ != nullptr ? clock_->Now() : 0));
        show.ShowHand(turbo);
    } else {
        RefuseForCredit();
    }
}

void GameCtrl::AfterHand(const std::optional<HandRecord>& closed) {
    if (!closed || !autoGame) {
        return;
    }
    if (autoStop.StopsAfter(*closed, slot.data.credit)) {
        ChangeAuto(false);
    } else if (txtAutoGame != nullptr && txtAutoGame->text) {
        txtAutoGame->text->text = autoStop.Label();
    }
}

void GameCtrl::RememberChoices() {
    if (choices == nullptr) {
        return;
    }
    choices->choices.bet = slot.data.bet;
    choices->choices.cardsOpen = slot.data.cardOpen;
    choices->choices.speed = speedValue;
    choices->Save();
}

void GameCtrl::RefuseForCredit() {
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndNoCredit);
    }
    EndWinShow();  // the message stands where the last win's banner stood
    // Said in words as well: a sound alone is missed, and there is none without a device.
    if (noCredit != nullptr) {
        noCredit->Show();
    }
}

void GameCtrl::OnClickBet() {
    if (!show.SetupOpen()) {
        return;
    }
    EndWinShow();  // the cards change under it
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndBtnBet);
    }
    slot.SetBet(slot.data.bet + 1);
    if (miniCtrl != nullptr) {
        miniCtrl->UpdateBet();
    }
    ResetCards();
    SetCounterText(goodTotal, "");
    UpdateDisplay();
    UpdateJackOpen();
    RememberChoices();
}

void GameCtrl::OnClickCards() {
    if (!show.SetupOpen()) {
        return;
    }
    EndWinShow();  // the cards change under it
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndOpenCard);
    }
    slot.SetCardsOpen(slot.data.cardOpen + 1);
    ResetCards();
    if (miniCtrl != nullptr) {
        miniCtrl->ClearGood();
    }
    SetCounterText(goodTotal, "");
    UpdateDisplay();
    RememberChoices();
}

void GameCtrl::OnClickCardNumber() {
    if (!show.SetupOpen()) {
        return;
    }
    EndWinShow();  // the cards change under it
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndCardNum);
    }
    slot.DealNewCards();
    ResetCards();
    if (miniCtrl != nullptr) {
        miniCtrl->ClearGood();
    }
    SetCounterText(goodTotal, "");
}

void GameCtrl::OnClickSpeed() {
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndCardNum);
    }
    SetSpeed(speedValue + 1);
    RememberChoices();
}

void GameCtrl::OnClickAuto() {
    if (show.Phase() == ShowPhase::COUNTDOWN) {
        return;
    }
    autoTime = 0.0f;
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndMenuButton);
    }
    ChangeAuto(!autoGame);
}

void GameCtrl::TryAutoGame(float dt) {
    if (!show.AutoMayAct()) {
        return;
    }
    autoTime += dt;
    if (slot.data.state == SlotState::EXTRA) {
        // A ball dearer than the player allows closes the hand as the limit does.
        if (static_cast<int64_t>(slot.data.ballCount) < ExtraAuto() &&
            autoStop.MayBuy(slot.extraPrice)) {
            const int64_t money = static_cast<int64_t>(slot.data.prize) + slot.data.credit;
            if (autoTime > kAutoBuyAfter && money >= slot.extraPrice) {
                OnClickExtra(false);
            }
        } else if (autoTime > kAutoCloseAfter) {
            OnClickPlay(false);
        }
        return;
    }
    if (autoTime > kAutoPlayAfter && slot.data.credit >= slot.GetPrice()) {
        OnClickPlay(false);
    }
}

double GameCtrl::ChangesIn() const {
    if (autoGame) {
        return 0.0;
    }
    if (objHeart != nullptr && objHeart->IsShown()) {
        return heartTime > kHeartStep ? 0.0 : static_cast<double>(kHeartStep - heartTime);
    }
    return kNever;
}

void GameCtrl::Tick(float dt) {
    if (objHeart != nullptr && objHeart->IsShown()) {
        heartTime += dt;
        if (heartTime > kHeartStep) {
            heartFrame = (heartFrame + 1) % kHeartFrames;
            objHeart->SetRotation(heartFrame == 1 ? kHeartTilt : 0.0f);
            heartTime = 0.0f;
            if (heartFrame == 1 && audioCtrl != nullptr) {
                PlayClip(audioCtrl->sndHeart);
            }
        }
    } else {
        heartFrame = 0;
    }
    pauseDropLastTime += dt;
    // The way to the credit screen is offered only while the screen may be left.
    if (noCredit != nullptr && noCredit->Shown() && !CanButtonExit()) {
        noCredit->Hide();
    }
    if (recorder.figures != nullptr) {
        recorder.figures->AddTime(dt);  // the play screen ticks only while it is shown
    }
    if (autoGame) {
        TryAutoGame(dt);
    }
}

}  // namespace bingo
