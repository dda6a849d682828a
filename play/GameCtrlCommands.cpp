#include <cstdint>

#include "model/SlotConf.h"
#include "play/GameCtrl.h"

namespace bingo {
namespace {

// A second play press within this time after the previous one resumes a paused drop.
constexpr float kQuickPress = 0.5f;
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
    if (adWaitOn) {
        return;
    }
    autoTime = 0.0f;
    if (byUser && autoGame) {
        ChangeAuto(false);
    }
    if (simulator != nullptr && simulator->IsShown()) {
        // One run at a time: two runs would step the same game object in turn.
        if (!simulatorRunning) {
            simulatorSequence = StartSequence(simulatorRun());
        }
        return;
    }
    if (soundPlaying) {
        return;
    }
    if (prizePaying || jackpotPaying) {
        fastPay = true;
        return;
    }
    if (!ballDropping || ballDroppingExtra) {
        if (slot.data.state == SlotState::EXTRA) {
            slot.StopExtra();
            CheckHeart();
            if (miniCtrl != nullptr) {
                miniCtrl->SetStayOn(true);
            }
            if (bigDisplay != nullptr) {
                bigDisplay->SetBolin();
            }
            if (freeExtra != nullptr) {
                freeExtra->Hide();
            }
            if (slot.data.state == SlotState::BET && slot.result.prizeTotal != 0) {
                StartAnimePay();
            }
            UpdateButtons();
            StopCardAnimation();
            return;
        }
        if (CheckInterstitial()) {
            return;
        }
        if (slot.Play() == 0) {
            StartDrop30(false);
        } else if (audioCtrl != nullptr) {
            PlayClip(audioCtrl->sndNoCredit);
        }
        return;
    }
    if (!pauseDrop) {
        pauseDrop = true;
        UpdateButtons();
    } else {
        pauseDropOne = true;
        if (pauseDropLastTime < kQuickPress) {
            pauseDrop = false;
            UpdateButtons();
        }
    }
    pauseDropLastTime = 0.0f;
}

void GameCtrl::OnClickExtra(bool byUser) {
    if (adWaitOn) {
        return;
    }
    autoTime = 0.0f;
    if (byUser && autoGame) {
        ChangeAuto(false);
    }
    if (scretchBall >= 0) {
        ++scretchBall;
        if (scretchBall >= static_cast<int32_t>(resources.scretch.size())) {
            scretchBall = -1;
        }
        if (bigDisplay != nullptr && slot.data.ballCount > 0) {
            bigDisplay->SetBigBall(slot.data.balls[slot.data.ballCount - 1], scretchBall);
        }
        return;
    }
    if (soundPlaying) {
        return;
    }
    if (prizePaying || jackpotPaying) {
        fastPay = true;
        return;
    }
    if (ballDropping) {
        return;
    }
    if (slot.data.state == SlotState::BET) {
        if (CheckInterstitial()) {
            return;
        }
        if (slot.Play() == 0) {
            StartDrop30(true);
        } else if (audioCtrl != nullptr) {
            PlayClip(audioCtrl->sndNoCredit);
        }
        return;
    }
    if (slot.BuyExtra() == 0) {
        if (slot.data.ballCount == kBallCountingHand) {
            IncriaseInterstitial();
        }
        StartDropExtra();
    } else if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndNoCredit);
    }
}

bool GameCtrl::SetupLocked() const {
    return adWaitOn || ballDropping || slot.data.state == SlotState::EXTRA;
}

void GameCtrl::OnClickBet() {
    if (SetupLocked()) {
        return;
    }
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndBtnBet);
    }
    slot.data.bet = static_cast<uint8_t>(slot.data.bet + 1);
    if (slot.data.bet > SlotConf::BetMax) {
        slot.data.bet = 1;
    }
    if (miniCtrl != nullptr) {
        miniCtrl->UpdateBet();
    }
    ResetCards();
    SetCounterText(goodTotal, "");
    UpdateDisplay();
    UpdateJackOpen();
}

void GameCtrl::OnClickCards() {
    if (SetupLocked()) {
        return;
    }
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndOpenCard);
    }
    slot.data.cardOpen = static_cast<uint8_t>(slot.data.cardOpen + 1);
    if (slot.data.cardOpen > SlotConf::CardMax) {
        slot.data.cardOpen = 1;
    }
    ResetCards();
    if (miniCtrl != nullptr) {
        miniCtrl->ClearGood();
    }
    SetCounterText(goodTotal, "");
    UpdateDisplay();
}

void GameCtrl::OnClickCardNumber() {
    if (SetupLocked()) {
        return;
    }
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndCardNum);
    }
    slot.ShuffleCards();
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
}

void GameCtrl::OnClickAuto() {
    if (adWaitOn) {
        return;
    }
    autoTime = 0.0f;
    if (audioCtrl != nullptr) {
        PlayClip(audioCtrl->sndMenuButton);
    }
    ChangeAuto(!autoGame);
}

void GameCtrl::TryAutoGame(float dt) {
    if (ballDropping || prizePaying) {
        return;
    }
    autoTime += dt;
    if (slot.data.state == SlotState::EXTRA) {
        if (static_cast<int64_t>(slot.data.ballCount) < ExtraAuto()) {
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

void GameCtrl::Tick(float dt) {
    if (objHeart != nullptr && objHeart->IsShown()) {
        heartTime += dt;
        if (heartTime > kHeartStep) {
            heartFrame = (heartFrame + 1) % kHeartFrames;
            objHeart->rotation = heartFrame == 1 ? kHeartTilt : 0.0f;
            heartTime = 0.0f;
            if (heartFrame == 1 && audioCtrl != nullptr) {
                PlayClip(audioCtrl->sndHeart);
            }
        }
    } else {
        heartFrame = 0;
    }
    pauseDropLastTime += dt;
    if (autoGame) {
        TryAutoGame(dt);
    }
}

}  // namespace bingo
