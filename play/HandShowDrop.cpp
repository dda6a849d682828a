/*
 * Reveals balls the model has already drawn, one at a time, and rebuilds the same picture at rest
 * for a hand that is taken up again. For each ball the drop sets it rolling, asks the model for
 * the result as of that ball, updates the cards and counters, and then holds for near-wins and
 * pattern sounds. The last ball's stop calls OnDropEnd, which starts the count-ups the sequence
 * finally waits for. ShowResumed reaches the end state directly, with the same track positions and
 * card marks, so a change to either belongs in both.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "play/GameCtrl.h"
#include "play/HandShow.h"

namespace bingo {
namespace {

// Used when no speed step applies: for extra balls, or when speedValue is out of range.
constexpr float kStartWait = 1.4f;
constexpr float kStartSpeed = 420.0f;
constexpr float kTurboWait = 0.03f;
constexpr float kTurboSpeed = 10000.0f;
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

constexpr int32_t kHandBalls = SlotConf::HandBalls;
constexpr int32_t kBallsPerTrack = 10;
constexpr float kBallPitch = 83.0f;
// The ball index runs on across the tracks, which is why each base is higher. Ball 0 stops at 1560
// and ball 9 at 1560 - 9 * 83 = 813; ball 10 starts the second track at 2302 - 830 = 1472.
constexpr float kTrackStopBase[3] = {1560.0f, 2302.0f, 3043.0f};
constexpr float kExtraStopFirst = 3371.0f;   // balls 30 to 34
// Ball 34 stops at 3371 - 2822 = 549 and ball 35 at 3357 - 2905 = 452, a gap of 97 instead of 83.
constexpr float kExtraStopSecond = 3357.0f;  // balls 35 to 39, after a wider gap
constexpr float kExtraSpeed = 4500.0f;
constexpr float kExtraStopAngle = 45.0f;
constexpr float kExtraStopSpin = 194.0f;

constexpr Color kHandBallColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kExtraBallColor{1.0f, 0.7f, 0.0f, 1.0f};

}  // namespace

// The balls from start up to start + count must already be in the model. Everything the loop shows
// for one ball happens without a wait in between, except for the pattern sounds.
Sequence HandShow::animeBallDropping(int32_t start, int32_t count, bool turbo) {
    GameCtrl& c = *ctrl_;
    float waitTime = kStartWait;
    float ballSpeed = kStartSpeed;
    float speedMulti = 1.0f;
    float waitTimeGood = 0.0f;

    // Holds an extra ball back until its cover is rubbed off, before its number or its marks can
    // appear. Without a cover it passes at once.
    co_await WaitUntil([&c] { return c.scretchBall < 0; });
    if (turbo) {
        waitTime = kTurboWait;
        ballSpeed = kTurboSpeed;
    }

    const int32_t end = start + count;
    for (int32_t i = start; i < end; ++i) {
        if (start == 0) {  // only the thirty-ball drop pauses
            co_await WaitUntil([&c] { return !c.pauseDrop || c.pauseDropOne; });
        }
        // Read again for each ball, so a speed changed during the drop applies from the next ball.
        // Turbo keeps its own fixed values.
        if (i < kHandBalls && !turbo && c.speedValue >= 0 && c.speedValue < GameCtrl::kSpeedSteps) {
            waitTime = c.speedList[static_cast<size_t>(c.speedValue)][0];
            ballSpeed = c.speedList[static_cast<size_t>(c.speedValue)][1];
        }
        if (c.ballCount != nullptr && c.ballCount->text) {
            c.ballCount->text->text = std::to_string(i + 1);
            c.ballCount->text->color = i < kHandBalls ? kHandBallColor : kExtraBallColor;
        }
        // Cleared after the pause check has passed, so one step press releases one ball and the
        // next waits again.
        c.pauseDropOne = false;
        if (c.audioCtrl != nullptr) {
            c.PlayClip(i < kHandBalls ? c.audioCtrl->sndBall : c.audioCtrl->sndBallExtra);
        }

        BingoBall* view = i < GameCtrl::kTrackedBalls ? c.ball[static_cast<size_t>(i)] : nullptr;
        if (view != nullptr) {
            if (i < kHandBalls) {
                const int32_t track = i / kBallsPerTrack;
                // speedMulti was set from the balls before this one, so a near-win slows the ball
                // that follows it.
                view->Init(c.bingoTrack[static_cast<size_t>(track)],
                           kTrackStopBase[track] - kBallPitch * static_cast<float>(i),
                           ballSpeed * speedMulti, 0.0f, 0.0f);
            } else {
                const float base = i < kHandBalls + 5 ? kExtraStopFirst : kExtraStopSecond;
                view->Init(c.bingoTrack[3], base - kBallPitch * static_cast<float>(i), kExtraSpeed,
                           kExtraStopAngle, kExtraStopSpin);
            }
        } else if (i >= GameCtrl::kTrackedBalls) {
            // No ball will stop and report here, so without this call the wait for dropEnded_ at
            // the end would never finish.
            OnDropEnd();  // the 41st ball has no place on the tracks
        }

        if (c.bigDisplay != nullptr) {
            c.bigDisplay->SetBigBall(c.slot.data.balls[static_cast<size_t>(i)], -1);
        }
        // The result for the balls shown so far. The model's own result already covers the whole
        // hand and would give away what is still to come.
        const SlotResult result = c.slot.ShownResult(i + 1);

        uint32_t nearWins = 0;
        for (const BingoCardResult& card : result.cards) {
            // One card with a near-win is enough to slow the drop, so the masks of all cards are
            // merged.
            nearWins |= card.maskGoodId;
        }
        // The top kinds are tested first and win when both groups are present. At a wait of 1.4 s
        // the top pause would be 4.2 s and is cut to 2.2 s, so the next ball comes after 3.6 s; a
        // middle near-win adds 1.82 s.
        if ((nearWins & kTopNearWin) != 0) {
            speedMulti = kTopSlow;
            waitTimeGood =
                turbo ? kTopTurboPause : std::min(kTopPauseFactor * waitTime, kTopPauseMax);
        } else if ((nearWins & kMiddleNearWin) != 0) {
            speedMulti = kMiddleSlow;
            waitTimeGood = turbo ? kMiddleTurboPause : kMiddlePauseFactor * waitTime;
        } else {
            waitTimeGood = 0.0f;
        }

        // The jackpot joins the credit counter with its own count-up.
        c.UpdateDisplay(ShownCredit(c.slot.change.jackpotPaid), result.prizeTotal);

        // Extra wins appear once all thirty balls are out. For indices 29 and 30 the model must
        // also be in the extra phase, so a hand that closed on its thirtieth ball shows none; from
        // index 31 on they are passed regardless.
        const bool showExtraWin = i > kHandBalls || ((i == kHandBalls - 1 || i == kHandBalls) &&
                                                     c.slot.data.state == SlotState::EXTRA);
        for (int32_t m = 0; m < GameCtrl::kCards; ++m) {
            BingoCard* card = c.bingoCards[static_cast<size_t>(m)];
            if (card == nullptr) {
                continue;
            }
            const BingoCardResult& r = result.cards[static_cast<size_t>(m)];
            card->SetMask(r.maskMark, r.maskGood, r.maskMaskId, r.maskMaskGoodId, r.prize,
                          showExtraWin ? &r.extraWin : nullptr);
        }
        if (result.prizeTotal != 0) {
            GameCtrl::SetCounter(c.prize, result.prizeTotal);
        }
        if (c.miniCtrl != nullptr) {
            c.miniCtrl->SetGood(result.maskPrizeGood);
        }
        if (view != nullptr) {
            // Only the last ball reports its stop; otherwise OnDropEnd would run, and pay, while
            // balls are still to come. The others get null, which also clears a callback left on a
            // view that is used again.
            if (i + 1 == end) {
                view->SetOnBallStop([this] { OnDropEnd(); });
            } else {
                view->SetOnBallStop(nullptr);
            }
        }

        // Keeps just the patterns this ball added: with 0b0110 now and 0b0010 before, only 0b0100
        // sounds.
        const uint32_t sndTmp = result.maskMaskId & ~c.sndMaskMaskId;
        if (c.sndMaskMaskId != result.maskMaskId && sndTmp != 0) {
            // While this is set, presses are refused, apart from rubbing off a cover and the
            // simulator.
            c.soundPlaying = true;
            bool held = false;
            // New holding patterns play one after another from the highest number down: 5 before
            // 3. A clip of 2 s holds the drop for 1.8 s.
            for (int32_t p = kHoldingPatterns - 1; p >= 0; --p) {
                if ((sndTmp & (1u << p)) == 0) {
                    continue;
                }
                held = true;
                float length = 0.0f;
                if (c.audioCtrl != nullptr) {
                    const AudioClip clip = c.audioCtrl->sndPrizeMask[static_cast<size_t>(p)];
                    c.PlayClip(clip);
                    if (c.audioCtrl->audioSource != nullptr) {
                        length = c.audioCtrl->audioSource->Length(clip);
                    }
                }
                // A missing clip has no length and holds nothing.
                if (length > 0.0f) {
                    co_await Wait(kPatternSoundShare * length);
                }
            }
            // held is set even when the clip is missing, so a small pattern stays silent whenever
            // a holding one was completed by the same ball.
            if (!held && c.audioCtrl != nullptr) {
                for (int32_t p = kHoldingPatterns; p < SlotConf::PatternCount; ++p) {
                    if ((sndTmp & (1u << p)) != 0) {
                        c.PlayClip(c.audioCtrl->sndPrizeMask[static_cast<size_t>(p)]);
                        break;
                    }
                }
            }
            c.soundPlaying = false;
        }
        // Replaced even when nothing sounded, and kept after the drop, so an extra ball is
        // compared with the hand as it stood before it.
        c.sndMaskMaskId = result.maskMaskId;

        // No pause after the last ball; what follows depends on when it comes to rest.
        if (i + 1 < end) {
            co_await Wait(waitTime + waitTimeGood);
        }
    }
    // The rest of the show: the last ball settles, then the money it won is counted in.
    co_await WaitUntil([this] { return dropEnded_; });
    // Waiting here keeps the drop's sequence, and with it Running(), alive until the money is
    // counted in. OnDropEnd has stored both handles by now.
    co_await Finished(jackpot_);
    co_await Finished(prize_);
}

}  // namespace bingo

namespace bingo {

void HandShow::ShowResumed() {
    GameCtrl& c = *ctrl_;
    const Slot& slot = c.slot;
    const auto count = static_cast<int32_t>(slot.data.ballCount);
    // A hand with fewer than thirty balls was never fully dealt: the screen and the phase are left
    // untouched.
    if (count < kHandBalls) {
        return;
    }
    c.UpdateBallNumbers(0, true);
    // A ball beyond the tracked ones has no view and is left out, though the count shown below
    // still includes it.
    for (int32_t i = 0; i < count && i < GameCtrl::kTrackedBalls; ++i) {
        BingoBall* view = c.ball[static_cast<size_t>(i)];
        if (view == nullptr) {
            continue;
        }
        if (i < kHandBalls) {
            const int32_t track = i / kBallsPerTrack;
            view->PlaceAtRest(c.bingoTrack[static_cast<size_t>(track)],
                              kTrackStopBase[track] - kBallPitch * static_cast<float>(i), 0.0f,
                              0.0f);
        } else {
            const float base = i < kHandBalls + 5 ? kExtraStopFirst : kExtraStopSecond;
            view->PlaceAtRest(c.bingoTrack[3], base - kBallPitch * static_cast<float>(i),
                              kExtraStopAngle, kExtraStopSpin);
        }
    }
    const int32_t last = count - 1;
    if (c.ballCount != nullptr && c.ballCount->text) {
        c.ballCount->text->text = std::to_string(count);
        c.ballCount->text->color = last < kHandBalls ? kHandBallColor : kExtraBallColor;
    }
    const bool extraPhase = slot.data.state == SlotState::EXTRA;
    const SlotResult& result = slot.result;
    // The same rule as in the drop, with the last ball's index in place of i.
    const bool showExtraWin =
        last > kHandBalls || ((last == kHandBalls - 1 || last == kHandBalls) && extraPhase);
    for (int32_t m = 0; m < GameCtrl::kCards; ++m) {
        BingoCard* card = c.bingoCards[static_cast<size_t>(m)];
        if (card != nullptr) {
            const BingoCardResult& r = result.cards[static_cast<size_t>(m)];
            card->SetMask(r.maskMark, r.maskGood, r.maskMaskId, r.maskMaskGoodId, r.prize,
                          showExtraWin ? &r.extraWin : nullptr);
        }
    }
    // A closed hand's prize is in the credit already, as after its count-up.
    c.UpdateDisplay(slot.data.credit, extraPhase ? result.prizeTotal : 0);
    if (c.miniCtrl != nullptr) {
        c.miniCtrl->SetGood(result.maskPrizeGood);
    }
    c.sndMaskMaskId = result.maskMaskId;  // what is won already plays no sound again
    c.ballDroppingExtra = count > kHandBalls;
    if (extraPhase) {
        ShowExtraOffer();
    } else {
        GameCtrl::SetCounterText(c.goodTotal, "");  // nothing is one ball away any more
        c.StopCardAnimation();
        if (c.bigDisplay != nullptr) {
            c.bigDisplay->SetBolin();
        }
        if (c.miniCtrl != nullptr) {
            c.miniCtrl->SetStayOn(true);
        }
    }
    dropEnded_ = true;
    // Idle with the model in its extra phase is the state in which WhatExtraDoes answers BUY, so
    // play goes on from here as after a normal drop.
    SetPhase(ShowPhase::IDLE);
    c.UpdateButtons();
    c.CheckHeart();
}

}  // namespace bingo
