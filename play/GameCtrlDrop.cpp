/*
 * Plays a hand's ball drop on screen, either the first thirty balls or a single extra one. The
 * slot model already holds the drawn numbers, so the code replays them: a start method resets the
 * state and launches one sequence, which sends each ball down its track, updates cards, display
 * and sounds, and then waits. OnDropEnd normally runs from the last ball's stop callback, not from
 * the end of the sequence, and either offers an extra ball or starts the payment. Flags such as
 * pauseDrop, scretchBall and jackpotPaying link the sequences with the rest of the game object.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "play/GameCtrl.h"

namespace bingo {
namespace {

// Also the wait after an extra ball, and the fallback while speedValue lies outside speedList.
constexpr float kStartWait = 1.4f;
constexpr float kStartSpeed = 420.0f;
constexpr float kTurboWait = 0.03f;
constexpr float kTurboSpeed = 10000.0f;
constexpr float kPausePoll = 0.1f;
constexpr float kScratchPoll = 0.1f;
// Near-win slow-down: of the full card or the perimeter (prize kinds 0 and 1), and of the
// next six kinds (2 to 7). The four smallest prizes never slow the drop.
constexpr uint32_t kTopNearWin = 0x3u;
constexpr uint32_t kMiddleNearWin = 0xFCu;
constexpr float kTopSlow = 0.5f;
constexpr float kMiddleSlow = 0.7f;
constexpr float kTopTurboPause = 0.3f;
constexpr float kMiddleTurboPause = 0.1f;
constexpr float kTopPauseFactor = 3.0f;
constexpr float kTopPauseMax = 2.2f;
constexpr float kMiddlePauseFactor = 1.3f;
// A pattern sound holds the drop for this share of its length.
constexpr float kPatternSoundShare = 0.9f;
// Patterns 0 to 8 hold the drop; of 9 to 18 only the lowest plays, without holding it.
constexpr int32_t kHoldingPatterns = 9;
constexpr int32_t kPatternCount = 19;

constexpr int32_t kHandBalls = 30;
constexpr int32_t kBallsPerTrack = 10;
constexpr float kBallPitch = 83.0f;
// Ball i stops at base - 83 * i, and i keeps counting across the tracks, so each base is raised to
// make up for the balls before it: ball 0 stops at 1560, ball 9 at 813, and ball 10, the first on
// the second track, at 2302 - 830 = 1472.
constexpr float kTrackStopBase[3] = {1560.0f, 2302.0f, 3043.0f};
constexpr float kExtraStopFirst = 3371.0f;   // balls 30 to 34
constexpr float kExtraStopSecond = 3357.0f;  // balls 35 to 39, after a wider gap
constexpr float kExtraSpeed = 4500.0f;
constexpr float kExtraStopAngle = 45.0f;
constexpr float kExtraStopSpin = 194.0f;

constexpr Color kHandBallColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kExtraBallColor{1.0f, 0.7f, 0.0f, 1.0f};
constexpr Color kNumberWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNumberBlack{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void GameCtrl::StartDrop30(bool turbo) {
    ResetCards();
    // No pattern has sounded in this hand yet. StartDropExtra leaves this mask alone, so that an
    // extra ball sounds only the patterns it adds.
    sndMaskMaskId = 0;
    if (miniCtrl != nullptr) {
        miniCtrl->ClearGood();
        miniCtrl->SetStayOn(false);
    }
    // A request to hurry the last payment must not carry over to this hand's.
    fastPay = false;
    if (extraBlue != nullptr) {
        extraBlue->Hide();
    }
    SetCounterText(goodTotal, "");
    UpdateBallNumbers(0, true);
    if (bigDisplay != nullptr) {
        bigDisplay->SetDroping();
    }
    pauseDropOne = false;
    ballDroppingExtra = false;
    pauseDrop = false;
    ballDropping = true;
    UpdateButtons();
    dropSequence = StartSequence(animeBallDropping(0, kHandBalls, turbo));
}

// The new ball must already be in slot.data: its index is ballCount - 1, so with 31 balls the
// sequence starts at index 30 and plays that one ball.
void GameCtrl::StartDropExtra() {
    if (freeExtra != nullptr) {
        freeExtra->Hide();
    }
    const auto newest = static_cast<int32_t>(slot.data.ballCount) - 1;
    UpdateBallNumbers(newest, false);
    // The sequence holds the ball back while scretchBall is 0 or more, so setting it to 0 delays
    // the drop until it is made negative.
    if (slot.result.goodCount[0] != 0) {
        scretchBall = 0;
        if (bigDisplay != nullptr) {
            bigDisplay->SetBigBall(slot.data.balls[static_cast<size_t>(newest)], scretchBall);
        }
    }
    if (bigDisplay != nullptr) {
        bigDisplay->SetDroping();
    }
    ballDroppingExtra = true;
    pauseDrop = false;
    ballDropping = true;
    UpdateButtons();
    dropSequence = StartSequence(animeBallDropping(newest, 1, false));
}

// Copies numbers, colours and sprites from slot.data to the views from begin onwards, so it must
// run before those balls drop. A negative begin counts as 0.
void GameCtrl::UpdateBallNumbers(int32_t begin, bool rePos) {
    const auto lastGroup = static_cast<int32_t>(resources.ballColor.size()) - 1;
    for (int32_t k = std::max(begin, 0); k < kBallViews; ++k) {
        BingoBall* view = ball[static_cast<size_t>(k)];
        if (view == nullptr) {
            continue;
        }
        const int32_t n = slot.data.balls[static_cast<size_t>(k)];
        // One group for every ten numbers: 1 to 10 give 0, and 37 gives 36 / 10 = 3. The clamp
        // keeps a number beyond the last sprite on that sprite.
        const int32_t group = std::clamp((n - 1) / 10, 0, lastGroup);
        // Odd groups other than 1 get white digits: 37 (group 3) is white, while 15 (group 1) and
        // 45 (group 4) are black.
        const Color color = group % 2 == 1 && group != 1 ? kNumberWhite : kNumberBlack;
        if (view->text != nullptr && view->text->text) {
            view->text->text->color = color;
            view->text->text->text = std::to_string(n);
        }
        if (view->textShadow != nullptr && view->textShadow->shadow) {
            view->textShadow->shadow->color = color;
        }
        if (view->image != nullptr && view->image->image) {
            view->image->image->sprite = resources.ballColor[static_cast<size_t>(group)];
        }
        view->number = n;
        // Only a new hand sends the views back to rest; for an extra ball they keep their places.
        if (rePos) {
            view->GetElement().SetPosition(ballRestPos.x, ballRestPos.y, ballRestPos.z);
        }
    }
}

// The game goes on at each co_await, so pauseDrop, pauseDropOne and speedValue can change there
// and are read again for each ball, while turbo holds for the whole drop.
Sequence GameCtrl::animeBallDropping(int32_t start, int32_t count, bool turbo) {
    float waitTime = kStartWait;
    float ballSpeed = kStartSpeed;
    float speedMulti = 1.0f;
    float waitTimeGood = 0.0f;

    while (scretchBall >= 0) {
        co_await Wait(kScratchPoll);
    }
    if (count >= 1) {
        ballDropping = true;
    }
    if (turbo) {
        waitTime = kTurboWait;
        ballSpeed = kTurboSpeed;
    }

    for (int32_t i = start; i < start + count; ++i) {
        // Only a drop that starts at ball 0 can be paused. pauseDropOne lets a single ball
        // through: it ends this loop, is cleared below, and the next ball waits here again.
        while (pauseDrop && !pauseDropOne && start == 0) {
            co_await Wait(kPausePoll);
        }
        if (i < kHandBalls && !turbo && speedValue >= 0 && speedValue < kSpeedSteps) {
            waitTime = speedList[static_cast<size_t>(speedValue)][0];
            ballSpeed = speedList[static_cast<size_t>(speedValue)][1];
        }
        if (ballCount != nullptr && ballCount->text) {
            ballCount->text->text = std::to_string(i + 1);
            ballCount->text->color = i < kHandBalls ? kHandBallColor : kExtraBallColor;
        }
        pauseDropOne = false;
        if (audioCtrl != nullptr) {
            PlayClip(i < kHandBalls ? audioCtrl->sndBall : audioCtrl->sndBallExtra);
        }

        BingoBall* view = i < kTrackedBalls ? ball[static_cast<size_t>(i)] : nullptr;
        if (view != nullptr) {
            if (i < kHandBalls) {
                const int32_t track = i / kBallsPerTrack;
                // speedMulti still comes from the balls before, because this ball's own near wins
                // are worked out only after its launch.
                view->Init(bingoTrack[static_cast<size_t>(track)],
                           kTrackStopBase[track] - kBallPitch * static_cast<float>(i),
                           ballSpeed * speedMulti, 0.0f, 0.0f);
            } else {
                // Ball 34 stops at 3371 - 2822 = 549 and ball 35 at 3357 - 2905 = 452, a gap of 97
                // instead of 83.
                const float base = i < kHandBalls + 5 ? kExtraStopFirst : kExtraStopSecond;
                view->Init(bingoTrack[3], base - kBallPitch * static_cast<float>(i), kExtraSpeed,
                           kExtraStopAngle, kExtraStopSpin);
            }
        } else if (i >= kTrackedBalls) {
            // There is no view whose stop could end the drop, so it ends at once.
            OnDropEnd();
        }

        const int32_t number = slot.data.balls[static_cast<size_t>(i)];
        if (bigDisplay != nullptr) {
            bigDisplay->SetBigBall(number, -1);
        }

        // The model keeps only the whole hand's result, so the first 29 balls are evaluated
        // afresh for display.
        const SlotResult result = i < kHandBalls - 1
                                      ? slot.CheckPrizes(slot.MarkBalls(i + 1), false, false)
                                      : slot.result;

        // The near wins of all cards are pooled, so one card close to a big prize slows the drop
        // for the whole table.
        uint32_t nearWins = 0;
        for (const BingoCardResult& card : result.cards) {
            nearWins |= card.maskGoodId;
        }
        // A top near win takes precedence over a middle one. With a wait of 1.4 it adds min(4.2,
        // 2.2) = 2.2 seconds, where a middle one adds 1.82. Turbo uses short fixed pauses, as a
        // multiple of its 0.03 would hardly show.
        if ((nearWins & kTopNearWin) != 0) {
            speedMulti = kTopSlow;
            waitTimeGood =
                turbo ? kTopTurboPause : std::min(kTopPauseFactor * waitTime, kTopPauseMax);
        } else if ((nearWins & kMiddleNearWin) != 0) {
            speedMulti = kMiddleSlow;
            waitTimeGood = turbo ? kMiddleTurboPause : kMiddlePauseFactor * waitTime;
        } else {
            // Only the added pause goes; speedMulti keeps its last value.
            waitTimeGood = 0.0f;
        }

        // slot.data.credit already includes the jackpot, which is held back here for animeJackpot
        // to count in: credit 1000 with a jackpot of 300 shows 700.
        UpdateDisplay(static_cast<int32_t>(static_cast<int64_t>(slot.data.credit) -
                                           static_cast<int64_t>(slot.result.jackpot1)),
                      result.prizeTotal);

        // From the 32nd ball on, the extra wins are shown whatever the state; for the 30th and
        // 31st only while the hand is in its extra phase.
        const bool showExtraWin = i > kHandBalls || ((i == kHandBalls - 1 || i == kHandBalls) &&
                                                     slot.data.state == SlotState::EXTRA);
        for (int32_t m = 0; m < kCards; ++m) {
            BingoCard* card = bingoCards[static_cast<size_t>(m)];
            if (card == nullptr) {
                continue;
            }
            const BingoCardResult& r = result.cards[static_cast<size_t>(m)];
            card->SetMask(r.maskMark, r.maskGood, r.maskMaskId, r.maskMaskGoodId, r.prize,
                          showExtraWin ? &r.extraWin : nullptr);
        }
        if (result.prizeTotal != 0) {
            SetCounter(prize, result.prizeTotal);
        }
        if (miniCtrl != nullptr) {
            miniCtrl->SetGood(result.maskPrizeGood);
        }
        if (view != nullptr) {
            // Only the last ball ends the drop. The others have their callback cleared, since the
            // views are used again from hand to hand. No wait lies between Init and here, so the
            // callback is set before the sequence next yields.
            if (i + 1 == start + count) {
                view->SetOnBallStop([this] { OnDropEnd(); });
            } else {
                view->SetOnBallStop(nullptr);
            }
        }

        // Keeps only the patterns gained since the last ball: with 0x4 before and 0x205 now, 0x201
        // is left, that is patterns 0 and 9. Pattern 0 then plays and holds the drop, and pattern
        // 9 stays silent.
        const uint32_t sndTmp = result.maskMaskId & ~sndMaskMaskId;
        if (sndMaskMaskId != result.maskMaskId && sndTmp != 0) {
            soundPlaying = true;
            bool held = false;
            // Counts down, so that with several new patterns the lowest index sounds last.
            for (int32_t p = kHoldingPatterns - 1; p >= 0; --p) {
                if ((sndTmp & (1u << p)) == 0) {
                    continue;
                }
                held = true;
                float length = 0.0f;
                if (audioCtrl != nullptr) {
                    const AudioClip clip = audioCtrl->sndPrizeMask[static_cast<size_t>(p)];
                    PlayClip(clip);
                    if (audioCtrl->audioSource != nullptr) {
                        length = audioCtrl->audioSource->Length(clip);
                    }
                }
                // A missing clip has no length and holds nothing.
                if (length > 0.0f) {
                    co_await Wait(kPatternSoundShare * length);
                }
            }
            if (!held && audioCtrl != nullptr) {
                for (int32_t p = kHoldingPatterns; p < kPatternCount; ++p) {
                    if ((sndTmp & (1u << p)) != 0) {
                        PlayClip(audioCtrl->sndPrizeMask[static_cast<size_t>(p)]);
                        break;
                    }
                }
            }
            soundPlaying = false;
        }
        // Stored even when bits have gone, so a pattern that is lost and gained again sounds
        // again.
        sndMaskMaskId = result.maskMaskId;

        // Comes on top of any time the pattern sounds took.
        co_await Wait(waitTime + waitTimeGood);
    }
}

// Settles the table once the last ball is down. In the extra phase the hand stays open and the
// next ball is offered; otherwise the hand is over and its prize is paid.
void GameCtrl::OnDropEnd() {
    const bool extraPhase = slot.data.state == SlotState::EXTRA;
    // The jackpot goes with the thirty balls. After an extra ball the count is at least 31, so the
    // jackpot count-up does not start a second time.
    if (slot.data.ballCount == static_cast<uint32_t>(kHandBalls)) {
        if (slot.result.jackpot1 != 0) {
            // Must be raised before StartAnimePay below: animePrizePay waits for it to fall, and
            // without it both sequences would write the credit display at once.
            jackpotPaying = true;
            jackpotSequence = StartSequence(animeJackpot());
        }
        if (extraPhase && audioCtrl != nullptr) {
            PlayClip(audioCtrl->sndExtraOpen);
        }
    }
    if (extraPhase) {
        if (slot.extraPrice == 0 && freeExtra != nullptr) {
            freeExtra->Show();
        }
        if (bigDisplay != nullptr) {
            bigDisplay->SetExtraPrice(slot.extraPrice);
        }
        SetCounter(goodTotal, slot.result.goodTotal);
        if (extraBlue != nullptr) {
            extraBlue->Show();
        }
    } else {
        StopCardAnimation();
        if (slot.result.prizeTotal != 0) {
            StartAnimePay();
        }
        if (bigDisplay != nullptr) {
            bigDisplay->SetBolin();
        }
        if (miniCtrl != nullptr) {
            miniCtrl->SetStayOn(true);
        }
    }
    // Cleared before UpdateButtons, so that whatever it works out from the flag is up to date.
    ballDropping = false;
    UpdateButtons();
    CheckHeart();
}

}  // namespace bingo
