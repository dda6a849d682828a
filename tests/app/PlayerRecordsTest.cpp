#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/GameScene.h"
#include "model/SlotState.h"
#include "platform/CapturedLog.h"
#include "platform/FilePreferenceStore.h"
#include "platform/FixedLanguage.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceText.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "play/HandRecorder.h"
#include "play/TextLang.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;

// The whole game on the headless runtime, with the player's sound, language, choices,
// automatic play, figures and recall, on a store in memory or a real preference file.
class PlayerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("player-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        scene.reset();
        rt.reset();
        fs::remove_all(dir_);
    }

    /// Without adverts, whose countdown would stop automatic play.
    static GameSettings NoAds() {
        GameSettings settings;
        settings.noAds = true;
        return settings;
    }
    void Build(PreferenceStore& store, GameSceneOptions options = {},
               GameSettings settings = NoAds(), uint64_t seed = 8) {
        scene.reset();
        random = XoshiroRandom{seed};  // every build deals the same cards
        rt = std::make_unique<HeadlessRuntime>(1920, 1080);
        services = Services{&random, &store, &clock, &log, &device};
        scene = std::make_unique<GameScene>(rt->GetStage(), rt->Sprites(), rt->Audio(), services,
                                            &web, settings, std::move(options));
        rt->Step();
    }
    void Build() { Build(memory); }
    bool Press(int32_t target) {
        PressStep step;
        step.target = target;
        const bool taken = scene->Do(step);
        rt->Step();
        return taken;
    }
    void PressKey(Key key) {
        rt->GetStage().Feed(InputEvent::KeyDown(key));
        rt->Step();
    }
    GameCtrl& Game() { return scene->Game(); }
    Slot& Model() { return scene->Game().slot; }
    /// Automatic play on until it stops by itself or the frames run out; onClose sees each
    /// hand as it closes. Automatic play never rubs off a covered ball, so the test does.
    bool AutoUntilItStops(int32_t maxFrames,
                          const std::function<void(const HandRecord&)>& onClose = {}) {
        if (!Game().autoGame) {
            EXPECT_TRUE(Press(IndexOf(PlayButton::Auto)));
        }
        size_t closed = 0;
        return rt->StepUntil(maxFrames, [&] {
            const Slot& slot = Model();
            if (slot.data.state == SlotState::BET && slot.data.hands != closed) {
                closed = slot.data.hands;
                if (onClose) {
                    onClose(scene->Recall().Hands().back());
                }
            }
            if (Game().scretchBall >= 0) {
                Game().OnClickExtra(false);
            }
            return !Game().autoGame;
        });
    }
    /// Every text of the screens, in tree order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        const std::function<void(const Element&)> walk = [&](const Element& e) {
            if (e.text) {
                texts.push_back(e.name + ": " + e.text->text);
            }
            for (int32_t i = 0; i < e.ChildCount(); ++i) {
                walk(*e.Child(i));
            }
        };
        walk(*scene->screens);
        return texts;
    }
    std::string PreferencesPath() const { return (dir_ / "preferences.txt").string(); }
    std::unique_ptr<FilePreferenceStore> OpenFile() {
        FilePreferenceStore::Opened opened = FilePreferenceStore::Open(PreferencesPath(), log);
        EXPECT_NE(opened.store, nullptr) << opened.error;
        return std::move(opened.store);
    }

    fs::path dir_;
    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore memory;
    XoshiroRandom random{8};
    FixedLanguage device{"en"};
    Services services;
    RecordingWebOpener web;
    std::unique_ptr<HeadlessRuntime> rt;
    std::unique_ptr<GameScene> scene;
};

TEST_F(PlayerRecordsTest, MuteAndVolumeReachTheAudioOutputAndTheAdverts) {
    Build();
    HeadlessAudio& audio = rt->Audio();
    EXPECT_FLOAT_EQ(audio.Volume(), 1.0f);  // as the game always started
    ASSERT_TRUE(Press(kPressMenuVolumeDown));
    ASSERT_TRUE(Press(kPressMenuVolumeDown));
    EXPECT_FLOAT_EQ(audio.Volume(), 0.8f);
    EXPECT_EQ(scene->menu.txtVolume->text->text, "80");
    // The click of the button is heard at the new volume.
    EXPECT_FLOAT_EQ(audio.Plays().back().volume, 0.8f);

    ASSERT_TRUE(Press(kPressMenuSound));
    EXPECT_FLOAT_EQ(audio.Volume(), 0.0f);
    EXPECT_TRUE(scene->Ads().ApplicationMuted());
    EXPECT_EQ(scene->menu.btSound->Child(0)->text->text, "SOUND OFF");
    ASSERT_TRUE(Press(kPressMenuPlay));
    EXPECT_EQ(scene->play.soundButton->Child(0)->text->text, "SOUND OFF");
    audio.ClearPlays();
    ASSERT_TRUE(Press(IndexOf(PlayButton::Bet)));
    ASSERT_FALSE(audio.Plays().empty());
    EXPECT_FLOAT_EQ(audio.Plays().back().volume, 0.0f);

    // The M key on the play screen, and the play screen's own button, at any moment.
    PressKey(Key::M);
    EXPECT_FLOAT_EQ(audio.Volume(), 0.8f);
    EXPECT_FALSE(scene->Ads().ApplicationMuted());
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));
    ASSERT_TRUE(Game().ballDropping);
    ASSERT_TRUE(Press(kPressPlaySound));
    EXPECT_FLOAT_EQ(audio.Volume(), 0.0f);
    // Turning the volume up means the player wants to hear it.
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Game().CanButtonExit(); }));
    ASSERT_TRUE(Press(kPressPlayMenu));
    ASSERT_TRUE(Press(kPressMenuVolumeUp));
    EXPECT_FLOAT_EQ(audio.Volume(), 0.9f);

    // A minimised window is silent, and sounds again when it is back.
    rt->GetStage().Feed(InputEvent::Hidden());
    rt->Step();
    EXPECT_TRUE(audio.Paused());
    rt->GetStage().Feed(InputEvent::Shown());
    rt->Step();
    EXPECT_FALSE(audio.Paused());
}

// Switching the language on the menu leaves every text of every screen as a game started in
// that language shows it: the static texts, the captions composed at run time, the jackpot's
// decimal mark and the advert's word.
TEST_F(PlayerRecordsTest, ALanguagePickedOnTheMenuRetranslatesEveryText) {
    const auto visit = [this] {
        ASSERT_TRUE(Press(kPressMenuPlay));
        ASSERT_TRUE(Press(kPressPlayMenu));
        ASSERT_TRUE(Press(kPressMenuCredit));
        ASSERT_TRUE(Press(kPressCreditBack));
        for (int32_t screen : {kPressMenuFigures, kPressMenuRecall, kPressMenuAuto}) {
            ASSERT_TRUE(Press(screen));
            ASSERT_TRUE(Press(kPressBack));
        }
        ASSERT_TRUE(Press(kPressMenuHelp));
        ASSERT_TRUE(Press(kPressHelpBack));
    };
    MemoryPreferenceStore spanishStore;
    device.Set("es");
    Build(spanishStore);
    visit();
    const std::vector<std::string> spanish = Texts();
    const std::string spanishAdvert = scene->Ads().Banner().label->text->text;
    scene.reset();

    device.Set("en");
    Build();
    visit();
    const std::vector<std::string> english = Texts();
    ASSERT_TRUE(Press(kPressMenuSpanish));
    EXPECT_EQ(scene->ShownScreen(), "menu");
    const std::vector<std::string> switched = Texts();
    ASSERT_EQ(switched.size(), spanish.size());
    int32_t changed = 0;
    for (size_t i = 0; i < switched.size(); ++i) {
        EXPECT_EQ(switched[i], spanish[i]);
        changed += switched[i] != english[i] ? 1 : 0;
    }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(scene->Ads().Banner().label->text->text, spanishAdvert);
    EXPECT_EQ(Game().jackpot->text->text, "4,000,00");
    ASSERT_TRUE(Press(kPressMenuPlay));
    EXPECT_EQ(scene->play.buttons[IndexOf(PlayButton::Play)]->Child(0)->text->text, "JUGAR");
}

// Which language a run starts in: --language, then the player's pick, then the setting, then
// the device.
TEST_F(PlayerRecordsTest, TheLanguageComesFromTheOptionThenThePickThenTheSettingThenTheDevice) {
    struct Case {
        const char* option;
        int32_t picked;  // -1: none remembered
        const char* setting;
        const char* device;
        const char* play;  // the menu's PLAY as it reads
    };
    const Case cases[] = {
        {"", -1, "", "pt_BR", "JOGAR"}, {"", -1, "es", "pt", "JUGAR"}, {"", 0, "es", "pt", "PLAY"},
        {"pt", 2, "es", "en", "JOGAR"}, {"es", -1, "", "fr", "JUGAR"}, {"", -1, "", "fr", "PLAY"},
    };
    for (const Case& c : cases) {
        MemoryPreferenceStore store;
        if (c.picked >= 0) {
            store.SetInt("CHOICELANGUAGE", c.picked);
        }
        device.Set(c.device);
        GameSceneOptions options;
        options.language = c.option;
        GameSettings settings = NoAds();
        settings.language = c.setting;
        Build(store, options, settings);
        EXPECT_EQ(scene->menu.btPlay->Child(0)->text->text, c.play)
            << c.option << " " << c.picked << " " << c.setting << " " << c.device;
        scene.reset();
    }
}

TEST_F(PlayerRecordsTest, ChoicesSurviveARestartAndAFileOfTodayLoadsAsToday) {
    {
        // A file as every build so far wrote it.
        std::ofstream(PreferencesPath()) << "PCREDIT=7777\nPJACKPOT1=10000000\nPLASTDAILY=0\n";
        std::unique_ptr<FilePreferenceStore> file = OpenFile();
        Build(*file);
        EXPECT_EQ(scene->help.helpCtrl->extraAuto, 30);
        EXPECT_FALSE(scene->Sound().Muted());
        EXPECT_FLOAT_EQ(rt->Audio().Volume(), 1.0f);
        EXPECT_EQ(scene->menu.btPlay->Child(0)->text->text, "PLAY");
        ASSERT_TRUE(Press(kPressMenuPlay));
        EXPECT_EQ(Model().data.credit, 7777);
        EXPECT_EQ(Model().data.bet, 1);
        EXPECT_EQ(Model().data.cardOpen, 4);
        EXPECT_EQ(Game().speedValue, GameCtrl::kSpeedStart);

        // The player sets everything up their way.
        for (int32_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(Press(IndexOf(PlayButton::Bet)));
        }
        ASSERT_TRUE(Press(IndexOf(PlayButton::Cards)));
        ASSERT_TRUE(Press(IndexOf(PlayButton::Speed)));
        ASSERT_TRUE(Press(kPressPlayHelp));
        ASSERT_TRUE(Press(kPressHelpUp));
        ASSERT_TRUE(Press(kPressHelpUp));
        ASSERT_TRUE(Press(kPressHelpBack));
        ASSERT_TRUE(Press(kPressPlayMenu));
        ASSERT_TRUE(Press(kPressMenuVolumeDown));
        ASSERT_TRUE(Press(kPressMenuSound));
        ASSERT_TRUE(Press(kPressMenuPortuguese));
        scene.reset();
    }
    std::ifstream in(PreferencesPath());
    std::stringstream text;
    text << in.rdbuf();
    // The three keys of today stay as they were, in their order.
    EXPECT_NE(text.str().find("PCREDIT=7777\nPJACKPOT1=10000000\nPLASTDAILY=0\n"),
              std::string::npos)
        << text.str();
    // The limit as the build before this one remembered it: the file still loads.
    std::ofstream(PreferencesPath(), std::ios::app) << "CHOICEAUTOEXTRA=35\n";

    std::unique_ptr<FilePreferenceStore> file = OpenFile();
    device.Set("es");
    Build(*file);
    // Raised twice before the restart, the extra-ball limit starts at 30 again.
    EXPECT_EQ(scene->help.helpCtrl->extraAuto, 30);
    EXPECT_TRUE(scene->Sound().Muted());
    EXPECT_EQ(scene->Sound().Volume(), 90);
    EXPECT_FLOAT_EQ(rt->Audio().Volume(), 0.0f);
    EXPECT_EQ(scene->menu.btPlay->Child(0)->text->text, "JOGAR");  // the pick beats the device
    ASSERT_TRUE(Press(kPressMenuPlay));
    EXPECT_EQ(Model().data.bet, 4);
    EXPECT_EQ(Model().data.cardOpen, 1);
    EXPECT_EQ(Game().speedValue, GameCtrl::kSpeedStart + 1);
    EXPECT_EQ(Model().data.credit, 7777);
}

// Each stop rule stops automatic play after the hand that meets it, and not before.
TEST_F(PlayerRecordsTest, EachStopRuleStopsAutomaticPlayAtTheRightHand) {
    struct Case {
        const char* name;
        AutoStopRules rules;
        /// Whether hand (the last recorded) with the balance after it meets the rule.
        std::function<bool(const HandRecord&, int64_t)> meets;
    };
    const Case cases[] = {
        {"after 7 hands", {7, 0, 0, false, -1}, {}},
        {"a win of 10",
         {0, 10, 0, false, -1},
         [](const HandRecord& h, int64_t) { return h.Win() >= 10; }},
        {"credit below 9990",
         {0, 0, 9990, false, -1},
         [](const HandRecord&, int64_t balance) { return balance < 9990; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore store;
        Build(store);
        ASSERT_TRUE(Press(kPressMenuPlay));
        Game().autoStop.rules = c.rules;
        std::vector<HandRecord> hands;
        std::vector<int64_t> balances;  // after each hand closed
        ASSERT_TRUE(AutoUntilItStops(60 * 60 * 30, [&](const HandRecord& h) {
            hands.push_back(h);
            balances.push_back(Model().data.credit);
        }));
        ASSERT_FALSE(hands.empty());
        ASSERT_EQ(hands.size(), Model().data.hands);
        if (c.rules.afterHands > 0) {
            EXPECT_EQ(hands.size(), static_cast<size_t>(c.rules.afterHands));
            continue;
        }
        for (size_t i = 0; i + 1 < hands.size(); ++i) {
            EXPECT_FALSE(c.meets(hands[i], balances[i])) << "hand " << i;
        }
        EXPECT_TRUE(c.meets(hands.back(), balances.back()));
    }
}

TEST_F(PlayerRecordsTest, TheLabelCountsTheHandsLeft) {
    Build();
    ASSERT_TRUE(Press(kPressMenuAuto));
    ASSERT_TRUE(Press(kPressAutoStep + 1));  // 10 hands
    EXPECT_EQ(scene->autoStops.autoStopCtrl->valueText[0]->text->text, "10");
    ASSERT_TRUE(Press(kPressAutoBack));
    ASSERT_TRUE(Press(kPressMenuPlay));
    ASSERT_TRUE(Press(IndexOf(PlayButton::Auto)));
    EXPECT_EQ(Game().txtAutoGame->text->text, "AUTO 10");
    ASSERT_TRUE(rt->StepUntil(60 * 60 * 5, [&] { return Model().data.hands == 3; }));
    EXPECT_EQ(Game().txtAutoGame->text->text, "AUTO 7");
    ASSERT_TRUE(AutoUntilItStops(60 * 60 * 20));
    EXPECT_EQ(Model().data.hands, 10u);
    EXPECT_EQ(Game().txtAutoGame->text->text, "MANUAL");
}

// Seed 8's first hand opens the extra phase at a price of 4: automatic play buys that ball
// only when the price limit allows it, and closes the hand otherwise.
TEST_F(PlayerRecordsTest, AutomaticPlayBuysNoExtraBallDearerThanItsLimit) {
    for (const int32_t limit : {3, 4, -1}) {
        SCOPED_TRACE(limit);
        MemoryPreferenceStore store;
        Build(store);
        scene->help.helpCtrl->extraAuto = 40;
        ASSERT_TRUE(Press(kPressMenuPlay));
        Game().autoStop.rules.afterHands = 1;
        Game().autoStop.rules.extraPriceMax = limit;
        ASSERT_TRUE(AutoUntilItStops(60 * 60 * 5));
        ASSERT_EQ(scene->Recall().Hands().size(), 1u);
        const HandRecord& hand = scene->Recall().Hands().front();
        if (limit == 3) {
            EXPECT_EQ(hand.extraCount, 0);
        } else {
            ASSERT_GE(hand.extraCount, 1);
            EXPECT_EQ(hand.extraPrices[0], 4);
        }
        for (uint8_t e = 0; e < hand.extraCount && limit >= 0; ++e) {
            EXPECT_LE(hand.extraPrices[e], limit);
        }
    }
}

// Over a run of automatic play with extra balls, the figures add up: what was staked less
// what was won is what the balance lost, and a fresh store's all-time figures are the
// session's.
TEST_F(PlayerRecordsTest, TheFiguresAddUpToTheBalanceChange) {
    Build();
    scene->help.helpCtrl->extraAuto = 40;
    ASSERT_TRUE(Press(kPressMenuPlay));
    const int64_t start = Model().data.credit;
    Game().autoStop.rules.afterHands = 12;
    ASSERT_TRUE(AutoUntilItStops(60 * 60 * 30));
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Game().CanButtonExit(); }));
    const PlayFigures& session = scene->Figures().Session();
    EXPECT_EQ(session.hands, 12);
    EXPECT_GT(session.extraBalls, 0);
    EXPECT_EQ(session.staked - session.won, start - Model().data.credit);
    EXPECT_GT(session.seconds, 10.0);
    int64_t biggest = 0;
    for (const HandRecord& h : scene->Recall().Hands()) {
        biggest = std::max(biggest, h.Win());
    }
    EXPECT_EQ(session.biggestWin, biggest);
    EXPECT_EQ(scene->Figures().AllTime(), session);

    // The figures screen shows them; its reset asks first, and NO keeps them.
    ASSERT_TRUE(Press(kPressPlayMenu));
    ASSERT_TRUE(Press(kPressMenuFigures));
    EXPECT_EQ(scene->figures.figuresCtrl->allTimeText[0]->text->text, "12");
    ASSERT_TRUE(Press(kPressFiguresReset));
    EXPECT_FALSE(Press(kPressFiguresBack));  // the question stands over the screen
    ASSERT_TRUE(Press(kPressFiguresNo));
    EXPECT_EQ(scene->Figures().AllTime().hands, 12);
    ASSERT_TRUE(Press(kPressFiguresReset));
    ASSERT_TRUE(Press(kPressFiguresYes));
    EXPECT_EQ(scene->Figures().AllTime(), PlayFigures{});
    EXPECT_EQ(scene->Figures().Session().hands, 12);
    EXPECT_EQ(scene->figures.figuresCtrl->allTimeText[0]->text->text, "0");
    EXPECT_EQ(scene->figures.figuresCtrl->sessionText[0]->text->text, "12");
}

// The recall holds the last twenty hands as the game object played them, each one checked
// against the model as it closed, and the same hands come back after a restart.
TEST_F(PlayerRecordsTest, TheRecallHoldsTheLastTwentyHandsAsPlayedAcrossARestart) {
    std::unique_ptr<FilePreferenceStore> file = OpenFile();
    GameSceneOptions options;
    options.recallPath = (dir_ / "recall.txt").string();
    Build(*file, options);
    scene->help.helpCtrl->extraAuto = 40;
    ASSERT_TRUE(Press(kPressMenuPlay));
    Game().autoStop.rules.afterHands = 23;
    std::vector<HandRecord> played;  // each checked against the model as it closed
    ASSERT_TRUE(AutoUntilItStops(60 * 60 * 60, [&](const HandRecord& h) {
        const Slot& slot = Model();
        {
            EXPECT_EQ(h.ballCount, slot.data.ballCount);
            for (size_t i = 0; i < h.ballCount; ++i) {
                EXPECT_EQ(h.balls[i], slot.data.balls[i]);
            }
            uint32_t wins = 0;
            for (int32_t c = 0; c < 4; ++c) {
                EXPECT_EQ(h.cards[static_cast<size_t>(c)],
                          slot.data.card[static_cast<size_t>(c)].numbers);
                if (c < slot.data.cardOpen) {
                    EXPECT_EQ(HandRecorder::CardWin(h, c),
                              slot.result.cards[static_cast<size_t>(c)].prize);
                    EXPECT_EQ(RecallCtrl::MarkedCells(h, c),
                              slot.result.cards[static_cast<size_t>(c)].maskMark);
                }
                wins += HandRecorder::CardWin(h, c);
            }
            EXPECT_EQ(h.prize, wins);
            EXPECT_EQ(h.stake, slot.GetPrice());
            played.push_back(h);
        }
    }));
    ASSERT_EQ(played.size(), 23u);
    const std::deque<HandRecord> kept = scene->Recall().Hands();
    ASSERT_EQ(kept.size(), HandRecall::kCapacity);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], played[i + 3]) << i;
    }

    // The recall screen steps through them, newest first.
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Game().CanButtonExit(); }));
    ASSERT_TRUE(Press(kPressPlayMenu));
    ASSERT_TRUE(Press(kPressMenuRecall));
    RecallCtrl& screen = *scene->recall.recallCtrl;
    EXPECT_EQ(screen.txtTitle->text->text, "HAND 20 OF 20");
    EXPECT_FALSE(Press(kPressRecallNewer));  // nothing newer: it takes no press
    EXPECT_EQ(screen.shown, 19);
    ASSERT_TRUE(Press(kPressRecallOlder));
    EXPECT_EQ(screen.txtTitle->text->text, "HAND 19 OF 20");
    EXPECT_TRUE(scene->recall.btNewer->button->pressable);
    for (int32_t hand = 19; hand > 1; --hand) {
        ASSERT_TRUE(Press(kPressRecallOlder));
    }
    EXPECT_EQ(screen.txtTitle->text->text, "HAND 1 OF 20");
    EXPECT_FALSE(Press(kPressRecallOlder));  // nothing older either
    ASSERT_TRUE(Press(kPressRecallNewer));
    ASSERT_TRUE(Press(kPressRecallOlder));
    const HandRecord& shown = kept[0];
    for (int32_t c = 0; c < shown.cardOpen; ++c) {
        BingoCard& card = *screen.cards[static_cast<size_t>(c)];
        for (int32_t i = 0; i < BingoCard::kCellCount; ++i) {
            EXPECT_EQ(card.cellTxtNum[static_cast<size_t>(i)]->text->text,
                      std::to_string(shown.cards[static_cast<size_t>(c)][static_cast<size_t>(i)]));
        }
    }
    scene.reset();

    file.reset();
    std::unique_ptr<FilePreferenceStore> again = OpenFile();
    Build(*again, options);
    EXPECT_TRUE(scene->RecallNotice().empty());
    ASSERT_EQ(scene->Recall().Hands().size(), HandRecall::kCapacity);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(scene->Recall().Hands()[i], played[i + 3]) << i;
    }
}

TEST_F(PlayerRecordsTest, ADamagedRecallIsSetAsideAndTheBalanceIsUntouched) {
    std::ofstream(PreferencesPath()) << "PCREDIT=4321\nPJACKPOT1=10000000\nPLASTDAILY=0\n";
    const fs::path recall = dir_ / "recall.txt";
    std::ofstream(recall) << "hand time=1 bet=oops\n";
    std::unique_ptr<FilePreferenceStore> file = OpenFile();
    GameSceneOptions options;
    options.recallPath = recall.string();
    Build(*file, options);
    EXPECT_NE(scene->RecallNotice().find("cannot be read; it is kept as " + recall.string() +
                                         ".damaged-"),
              std::string::npos)
        << scene->RecallNotice();
    EXPECT_TRUE(scene->Recall().Hands().empty());
    ASSERT_TRUE(Press(kPressMenuPlay));
    EXPECT_EQ(Model().data.credit, 4321);
    int32_t copies = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        copies += entry.path().filename().string().starts_with("recall.txt.damaged-") ? 1 : 0;
    }
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(Press(IndexOf(PlayButton::Play)));  // the next hand starts a fresh recall
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Game().CanButtonExit(); }));
    scene->CloseOpenHand();
    EXPECT_EQ(HandRecall::Open(recall.string(), log, nullptr).Hands().size(), 1u);
}

// What the counters, the balls and the buttons show: the screen a player comes back to.
struct Shown {
    std::vector<std::string> counters;
    std::vector<std::string> captions;
    std::vector<std::array<float, 2>> balls;  // the balls out, where they rest
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
    for (const std::string& text : s.counters) {
        *out << "[" << text << "] ";
    }
    for (const std::string& text : s.captions) {
        *out << "<" << text << "> ";
    }
    *out << s.balls.size() << " balls";
}

Shown Look(const GameCtrl& game) {
    Shown s;
    for (const Element* counter :
         {game.credit, game.prize, game.ballCount, game.goodTotal, game.jackpot}) {
        s.counters.push_back(counter->text->text);
    }
    for (const Element* caption : game.buttonText) {
        s.captions.push_back(caption->text->text);
    }
    for (uint32_t i = 0; i < game.slot.data.ballCount && i < 40; ++i) {
        const Vec3 at = game.ball[i]->GetElement().position;
        s.balls.push_back({std::round(at.x), std::round(at.y)});
    }
    return s;
}

// Stopped at any moment of a hand (the files as its last save left them, nothing closed on
// the way out), the game comes back to the same hand, its balls at rest and the extra phase
// on offer with the same price, or the hand paid; and from there it draws exactly what the
// game that was never stopped draws, hand after hand.
TEST_F(PlayerRecordsTest, AStoppedHandComesBackAsItStoodAndGoesOnAsTheUnstoppedGame) {
    struct Moment {
        const char* what;
        std::function<bool(const GameCtrl&)> reached;
    };
    const Moment moments[] = {
        {"the thirty balls dropping",
         [](const GameCtrl& g) { return g.show.Phase() == ShowPhase::DROP && g.ball[12]->moving; }},
        {"the extra phase on offer",
         [](const GameCtrl& g) {
             return g.slot.data.state == SlotState::EXTRA && g.slot.data.ballCount > 31 &&
                    g.show.Phase() == ShowPhase::IDLE;
         }},
        {"an extra ball dropping",
         [](const GameCtrl& g) { return g.show.Phase() == ShowPhase::DROP_EXTRA; }},
        {"a prize counted in",
         [](const GameCtrl& g) { return g.show.Phase() == ShowPhase::PAYING; }},
    };
    constexpr int32_t kLaterHands = 6;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        const fs::path stopped = dir_ / "stopped";
        fs::remove_all(stopped);
        fs::create_directories(stopped);
        GameSceneOptions options;
        options.recallPath = (dir_ / "recall.txt").string();
        fs::remove(options.recallPath);
        fs::remove(PreferencesPath());
        std::unique_ptr<FilePreferenceStore> file = OpenFile();
        Build(*file, options);
        scene->help.helpCtrl->extraAuto = 40;
        ASSERT_TRUE(Press(kPressMenuPlay));
        ASSERT_TRUE(Press(IndexOf(PlayButton::Auto)));
        ASSERT_TRUE(rt->StepUntil(60 * 60 * 20, [&] {
            if (Game().scretchBall >= 0) {
                Game().OnClickExtra(false);
            }
            return Model().data.hands >= 2 && moment.reached(Game());
        }));
        // The stop: the files as they stand now.
        fs::copy(PreferencesPath(), stopped / "preferences.txt");
        fs::copy(options.recallPath, stopped / "recall.txt");
        const SlotData atStop = Model().data;
        const int32_t priceAtStop = Model().extraPrice;
        // The screen the unstopped game shows once this drop and its count-up are over.
        ASSERT_TRUE(rt->StepUntil(60 * 60, [&] {
            return Game().show.Phase() == ShowPhase::IDLE || Model().data.hands != atStop.hands;
        }));
        Shown settled = Look(Game());
        if (Model().data.state == SlotState::BET) {
            settled.counters[3] = "";  // a closed hand has nothing one ball away
        }
        const bool sameHand =
            Model().data.hands == atStop.hands && Model().data.ballCount == atStop.ballCount;
        const uint32_t handsBefore = Model().data.hands;
        Game().autoStop.rules.afterHands = kLaterHands + 1;
        Game().autoStop.Begin();
        ASSERT_TRUE(AutoUntilItStops(60 * 60 * 60));
        const std::deque<HandRecord> unstopped = scene->Recall().Hands();
        ASSERT_GE(Model().data.hands, handsBefore + kLaterHands);
        scene.reset();
        file.reset();

        // Started again on those files, with another seed.
        GameSceneOptions again = options;
        again.recallPath = (stopped / "recall.txt").string();
        FilePreferenceStore::Opened reopened =
            FilePreferenceStore::Open((stopped / "preferences.txt").string(), log);
        ASSERT_NE(reopened.store, nullptr) << reopened.error;
        Build(*reopened.store, again, NoAds(), 12345);
        scene->help.helpCtrl->extraAuto = 40;
        ASSERT_TRUE(Press(kPressMenuPlay));
        EXPECT_EQ(Model().data.state, atStop.state);
        EXPECT_EQ(Model().data.ballCount, atStop.ballCount);
        EXPECT_EQ(Model().data.balls, atStop.balls);
        EXPECT_EQ(Model().data.credit, atStop.credit);
        EXPECT_EQ(Model().extraPrice, priceAtStop);
        EXPECT_EQ(Game().show.Phase(), ShowPhase::IDLE);
        if (sameHand) {
            EXPECT_EQ(Look(Game()), settled);
        }
        Game().autoStop.rules.afterHands = kLaterHands + 1;
        ASSERT_TRUE(AutoUntilItStops(60 * 60 * 60));
        EXPECT_EQ(scene->Recall().Hands(), unstopped);
        scene.reset();
    }
}

// Stopped after the balance was saved with a closed hand but before the recall and the
// figures took it, the next start puts it into both, once.
TEST_F(PlayerRecordsTest, AHandClosedJustBeforeAStopIsRecalledAndCountedOnce) {
    GameSceneOptions options;
    options.recallPath = (dir_ / "recall.txt").string();
    std::unique_ptr<FilePreferenceStore> file = OpenFile();
    Build(*file, options);
    ASSERT_TRUE(Press(kPressMenuPlay));
    Game().autoStop.rules.afterHands = 3;
    ASSERT_TRUE(AutoUntilItStops(60 * 60 * 30));
    ASSERT_TRUE(rt->StepUntil(60 * 60, [&] { return Game().CanButtonExit(); }));
    const auto read = [](const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string recallBefore = read(options.recallPath);
    const std::string prefsBefore = read(PreferencesPath());
    const PlayFigures figuresBefore = scene->Figures().AllTime();
    Game().autoStop.rules.afterHands = 1;
    ASSERT_TRUE(AutoUntilItStops(60 * 60 * 30));
    const HandRecord last = scene->Recall().Hands().back();
    const PlayFigures figuresAfter = scene->Figures().AllTime();
    scene.reset();
    file.reset();

    // The files as a stop right after the game object's save leaves them: the recall and
    // the figures of before.
    std::map<std::string, int32_t> values = ParsePreferenceText(read(PreferencesPath())).values;
    for (const auto& [key, value] : ParsePreferenceText(prefsBefore).values) {
        if (key.starts_with("STAT")) {
            values[key] = value;
        }
    }
    std::ofstream(PreferencesPath(), std::ios::trunc) << FormatPreferenceText(values);
    std::ofstream(options.recallPath, std::ios::trunc) << recallBefore;
    for (int32_t start = 0; start < 2; ++start) {
        std::unique_ptr<FilePreferenceStore> again = OpenFile();
        Build(*again, options);
        ASSERT_TRUE(Press(kPressMenuPlay));
        ASSERT_EQ(scene->Recall().Hands().size(), 4u) << "start " << start;
        EXPECT_EQ(scene->Recall().Hands().back(), last);
        EXPECT_EQ(scene->Figures().AllTime().hands, figuresAfter.hands);
        EXPECT_EQ(scene->Figures().AllTime().staked, figuresAfter.staked);
        EXPECT_EQ(scene->Figures().AllTime().won, figuresAfter.won);
        EXPECT_EQ(scene->Figures().Session().hands, 0);
        EXPECT_EQ(figuresBefore.hands + 1, figuresAfter.hands);
        scene.reset();
    }
}

/// A store whose saves fail while error is set.
class FailingStore final : public PreferenceStore {
public:
    int32_t GetInt(const std::string& key, int32_t fallback) override {
        return inner.GetInt(key, fallback);
    }
    void SetInt(const std::string& key, int32_t value) override { inner.SetInt(key, value); }
    std::string SaveError() const override { return error; }

    MemoryPreferenceStore inner;
    std::string error;
};

// While the last save failed the play screen and the menu say so, in the player's language,
// and the notice goes once a save works again.
TEST_F(PlayerRecordsTest, AFailedSaveIsShownUntilASaveWorksAgain) {
    FailingStore store;
    Build(store);
    ASSERT_TRUE(Press(kPressMenuPlay));
    const Element& onPlay = *scene->play.saveWarning->notice;
    const Element& onMenu = *scene->menu.saveWarning->notice;
    EXPECT_FALSE(onPlay.IsShownInTree());
    store.error = "No space left on device";
    rt->Step();
    ASSERT_TRUE(onPlay.IsShownInTree());
    EXPECT_EQ(scene->play.saveWarning->text->text->text, "THE GAME COULD NOT BE SAVED");
    EXPECT_EQ(scene->SaveError(), "the preference file: No space left on device");
    ASSERT_TRUE(Press(kPressPlayMenu));
    ASSERT_TRUE(Press(kPressMenuSpanish));
    EXPECT_TRUE(onMenu.IsShownInTree());
    EXPECT_EQ(scene->menu.saveWarning->text->text->text, "NO SE PUDO GUARDAR LA PARTIDA");
    store.error.clear();
    rt->Step();
    EXPECT_FALSE(onMenu.IsShownInTree());
    EXPECT_TRUE(scene->SaveError().empty());
}

}  // namespace
}  // namespace bingo
