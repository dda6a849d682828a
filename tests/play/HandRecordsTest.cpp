/*
 * Checks that what is remembered between hands and between runs comes back unchanged, and that
 * automatic play ends where its rules say. One builder derives a whole hand record from a number,
 * so a test can rebuild the record it expects. The persistence tests write through one object and
 * read through a second one opened on the same file or store, so a match shows that the data went
 * through storage. The automatic-play test needs no storage and feeds in hands one by one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/CapturedLog.h"
#include "platform/MemoryPreferenceStore.h"
#include "play/AutoStop.h"
#include "play/HandRecall.h"
#include "play/PlayerChoices.h"
#include "play/SessionFigures.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;

// Equal n gives an equal record, which the round-trip comparisons rely on; n must not be negative,
// as it is cast to unsigned types. For n = 3 the bet is 4 on 4 cards, so the stake is 16, with 33
// balls, 3 extras priced 0, 3 and 6, and a prize of 33.
HandRecord SomeHand(int32_t n) {
    HandRecord h;
    h.time = 1766000000 + n;
    h.bet = static_cast<uint8_t>(1 + n % 10);
    h.cardOpen = static_cast<uint8_t>(1 + n % 4);
    for (size_t c = 0; c < h.cards.size(); ++c) {
        for (size_t i = 0; i < 15; ++i) {
            h.cards[c][i] = static_cast<uint8_t>(1 + (c * 15 + i + static_cast<size_t>(n)) % 90);
        }
    }
    h.ballCount = static_cast<uint8_t>(30 + n % 12);
    for (size_t i = 0; i < h.ballCount; ++i) {
        // Seven shares no factor with 90, so the balls of a hand, 41 at most, are distinct.
        h.balls[i] = static_cast<uint8_t>(1 + (i * 7 + static_cast<size_t>(n)) % 90);
    }
    h.extraCount = static_cast<uint8_t>(h.ballCount - 30);
    for (size_t e = 0; e < h.extraCount; ++e) {
        h.extraPrices[e] = static_cast<int32_t>(e * 3);
    }
    h.paidPatterns = {static_cast<uint32_t>(n), 0, 1u << 18, 0x7FFFFu};
    h.stake = h.bet * h.cardOpen;
    h.prize = static_cast<uint32_t>(n * 11);
    h.jackpot = n == 5 ? 16000u : 0u;
    return h;
}

class HandRecallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("recall-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "recall.txt").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string path_;
    CapturedLog log_;
};

TEST_F(HandRecallTest, KeepsTheLastTwentyHandsExactlyAcrossARestart) {
    {
        HandRecall recall = HandRecall::Open(path_, log_, nullptr);
        for (int32_t n = 0; n < 25; ++n) {
            recall.Add(SomeHand(n));
        }
        ASSERT_EQ(recall.Hands().size(), HandRecall::kCapacity);
        // The 25 additions pushed out hands 0 to 4, so number 5 is the oldest one left and stands
        // in front.
        EXPECT_EQ(recall.Hands().front(), SomeHand(5));
        EXPECT_EQ(recall.Hands().back(), SomeHand(24));
    }
    std::string notice;
    const HandRecall again = HandRecall::Open(path_, log_, &notice);
    EXPECT_TRUE(notice.empty()) << notice;
    ASSERT_EQ(again.Hands().size(), HandRecall::kCapacity);
    for (int32_t n = 5; n < 25; ++n) {
        EXPECT_EQ(again.Hands()[static_cast<size_t>(n - 5)], SomeHand(n)) << n;
    }
}

TEST_F(HandRecallTest, ADamagedFileIsKeptAsideAndTheRecallStartsEmpty) {
    const std::string good = HandRecall::Format({SomeHand(1), SomeHand(2)});
    // Text up to, but without, the line end of the first hand, so the third case can add a second
    // bet to that same line.
    const std::string firstHand = good.substr(0, good.find('\n', good.find("hand ")));
    const std::string cases[] = {
        good + "hand time=1\n",                                      // fields missing
        good.substr(0, good.size() - 4) + "x\n",                     // junk in a number
        firstHand + " bet=2\n",                                      // a field twice
        std::string(HandRecall::kCapacity + 1, '\n') + "garbage\n",  // not a hand
    };
    for (const std::string& damaged : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before Open reads it; binary mode keeps them equal for the later comparison.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << damaged;
        std::string notice;
        HandRecall recall = HandRecall::Open(path_, log_, &notice);
        EXPECT_TRUE(recall.Hands().empty());
        EXPECT_NE(notice.find("cannot be read; it is kept as " + path_ + ".damaged-"),
                  std::string::npos)
            << notice;
        recall.Add(SomeHand(3));  // the next hand starts a fresh file
        EXPECT_EQ(HandRecall::Open(path_, log_, nullptr).Hands().size(), 1u);
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("recall.txt.damaged-")) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream kept;
                kept << in.rdbuf();
                EXPECT_EQ(kept.str(), damaged);
                fs::remove(entry.path());
            }
        }
    }
    // A malformed hand gives no value at all, while text without hands is a valid, empty recall,
    // so damage can be told from emptiness.
    EXPECT_FALSE(HandRecall::Parse("hand time=1 bet=1").has_value());
    EXPECT_TRUE(HandRecall::Parse("# only a comment\n\n").has_value());
}

TEST(SessionFiguresTest, SessionAndAllTimeAddUpAndTheAllTimeOnesLastAndReset) {
    MemoryPreferenceStore store;
    HandRecord a = SomeHand(3);  // 33 won, stake 16, extras 0+3+6
    HandRecord b = SomeHand(5);  // the jackpot hand
    {
        SessionFigures figures(&store);
        figures.Add(a);
        figures.Add(b);
        figures.AddTime(61.5);
        const PlayFigures& s = figures.Session();
        EXPECT_EQ(s.hands, 2);
        EXPECT_EQ(s.staked, a.Cost() + b.Cost());
        EXPECT_EQ(s.won, a.Win() + b.Win());
        EXPECT_EQ(s.Net(), s.won - s.staked);
        EXPECT_EQ(s.biggestWin, b.Win());
        EXPECT_EQ(s.extraBalls, a.extraCount + b.extraCount);
        EXPECT_EQ(figures.AllTime(), s);
    }
    // Beyond 32 bits: the halves carry it.
    HandRecord big = a;
    // Still fits the record's 32-bit prize; two such wins make 8,000,000,000, which does not fit
    // in 32 bits.
    big.prize = 4000000000u;
    SessionFigures later(&store);
    EXPECT_EQ(later.Session(), PlayFigures{});
    EXPECT_EQ(later.AllTime().hands, 2);
    EXPECT_EQ(later.AllTime().seconds, 0.0);  // time is saved with the next hand
    later.AddTime(10.0);
    later.Add(big);
    later.Add(big);
    const SessionFigures third(&store);
    EXPECT_EQ(third.AllTime().won, a.Win() + b.Win() + 2 * big.Win());
    // The 10 seconds were stored with the first big hand; the earlier 61.5 were added after the
    // last hand of their run and so were not stored.
    EXPECT_EQ(third.AllTime().seconds, 10.0);
    later.ResetAllTime();
    EXPECT_EQ(SessionFigures(&store).AllTime(), PlayFigures{});
    EXPECT_EQ(later.Session().hands, 2);
}

TEST(AutoStopTest, EachRuleStopsAtTheRightHandAndAllAreOffByDefault) {
    struct Case {
        const char* what;
        AutoStopRules rules;
        int32_t stopsAtHand;  // 1-based; 0: never within the run
    };
    // Hands: the third wins 22, the fifth wins the jackpot; the balance drops by 10 a hand
    // from 100.
    const Case cases[] = {
        {"off", {}, 0},
        {"after four hands", {4, 0, 0, false, -1}, 4},
        {"a win of at least 22", {0, 22, 0, false, -1}, 3},
        {"a win of at least 23", {0, 23, 0, false, -1}, 5},
        {"balance below 65", {0, 0, 65, false, -1}, 4},
        {"on a jackpot", {0, 0, 0, true, -1}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoStop stop;
        stop.rules = c.rules;
        stop.Begin();
        int32_t stoppedAt = 0;
        for (int32_t n = 1; n <= 6 && stoppedAt == 0; ++n) {
            // Hand 0 has no prize or jackpot of its own, so only the third and fifth hands pay.
            HandRecord hand = SomeHand(0);
            hand.prize = n == 3 ? 22u : 0u;
            hand.jackpot = n == 5 ? 16000u : 0u;
            // The balance passed in is the one after the hand: 90, 80, 70, 60, so a limit of 65
            // first stops at hand 4. A win limit of 23 lets the 22 of hand 3 go by and stops at
            // the jackpot, which counts as a win.
            if (stop.StopsAfter(hand, 100 - 10 * n)) {
                stoppedAt = n;
            }
        }
        EXPECT_EQ(stoppedAt, c.stopsAtHand);
    }
    AutoStop counted;
    EXPECT_EQ(counted.Label(), "AUTO");
    counted.rules.afterHands = 50;
    counted.Begin();
    EXPECT_EQ(counted.Label(), "AUTO 50");
    counted.StopsAfter(SomeHand(0), 1000);
    EXPECT_EQ(counted.Label(), "AUTO 49");
    EXPECT_TRUE(counted.MayBuy(1000000));
    // The limit is inclusive: a ball at 12 may be bought, one at 13 may not.
    counted.rules.extraPriceMax = 12;
    EXPECT_TRUE(counted.MayBuy(12));
    EXPECT_FALSE(counted.MayBuy(13));
}

TEST(PlayerChoicesTest, ChoicesRoundTripAndAnOldFileHoldsNone) {
    MemoryPreferenceStore old;  // a file of an older build: the game's three keys only
    old.SetInt("PCREDIT", 5000);
    old.SetInt("PJACKPOT1", 40000000);
    old.SetInt("PLASTDAILY", 0);
    EXPECT_EQ(PlayerChoices::Load(old), PlayerChoices{});

    PlayerChoices chosen;
    chosen.bet = 7;
    chosen.cardsOpen = 2;
    chosen.speed = 20;
    chosen.muted = true;
    chosen.volume = 35;
    chosen.language = 2;
    chosen.Save(old);
    EXPECT_EQ(PlayerChoices::Load(old), chosen);
    // Saving the choices leaves the game's own credit in the shared store untouched.
    EXPECT_EQ(old.GetInt("PCREDIT", 0), 5000);

    // A value out of range reads as not chosen, sparing the others.
    old.SetInt("CHOICEBET", 11);
    old.SetInt("CHOICEVOLUME", -1);
    const PlayerChoices loaded = PlayerChoices::Load(old);
    EXPECT_FALSE(loaded.bet.has_value());
    EXPECT_FALSE(loaded.volume.has_value());
    EXPECT_EQ(loaded.cardsOpen, 2);
}

}  // namespace
}  // namespace bingo
