/*
 * Builds the menu, help and credit screens in a headless runtime and checks that they lead to one
 * another, that offers depend on the balance, that texts are reduced to one language and that
 * controls stay on the canvas. The fixture does the wiring, then each test presses buttons or
 * walks the element tree. A press is followed by a step, so checks see the state after the runtime
 * has reacted. The web opener, the log and the ad network are local doubles, so links, purchases
 * and ads can be checked in memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layout/CreditLayout.h"
#include "layout/HelpLayout.h"
#include "layout/MenuLayout.h"
#include "platform/CapturedLog.h"
#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "play/TextLang.h"
#include "runtime/ads/StandInAdNetwork.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// A delay of 0.25 is two of the fixture's steps of 0.125, so a test gets a loaded ad after a
// handful of steps.
StandInAdSettings ShortLoads() {
    StandInAdSettings s;
    s.loadDelay = 0.25f;
    return s;
}

// The menu, help and credit screens as the layout builds them, with a bare play screen root,
// connected as the app connects them.
class ShellLayoutTest : public ::testing::Test {
protected:
    ShellLayoutTest()
        : game(services, rt.Sprites()),
          admob(rt.Root().AddChild("admob").AddObject<MyAdMob>(ads, services)),
          holder(rt.Root().AddChild("screens")) {
        ShellSettings settings;
        settings.moreGamesUrl = "https://store.example/dev";
        settings.facebookUrl = "https://social.example/page";
        // The menu has to come first: the help and credit builders both take its main controller
        // by reference.
        menu = BuildMenuScreen(holder, rt.Sprites(), settings, &web, &log);
        play = &holder.AddChild("screenMainGame");
        help = BuildHelpScreen(holder, rt.Sprites(), *menu.mainCtrl);
        credit = BuildCreditScreen(holder, rt.Sprites(), *menu.mainCtrl);
        audio = &rt.Root().AddChild("audio").AddObject<AudioCtrl>();
        // Connecting takes references to the controllers, the play root, the game, the ads and the
        // audio, so all of them must exist by now.
        ConnectShellScreens(*menu.mainCtrl, *help.helpCtrl, *play, game, admob, *audio);
        TextLang::UseLanguage(holder, Language(&language));
    }

    // Joins the names of all shown roots with "+", in the fixed order menu, play, help, credit. An
    // exact comparison with one name therefore also fails when a second screen stays open, as in
    // "screenMenu+screenHelp"; no shown screen gives an empty string.
    std::string Shown() const {
        std::string shown;
        for (const Element* root : {menu.root, play, help.root, credit.root}) {
            if (root->IsShown()) {
                shown += (shown.empty() ? "" : "+") + root->name;
            }
        }
        return shown;
    }
    // Presses as the player would; the button must be on screen and pressable.
    void Press(Element* button) {
        ASSERT_NE(button, nullptr);
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on and
        // its later checks may fail as a consequence.
        ASSERT_TRUE(rt.Press(*button)) << button->name;
        rt.Step();
    }
    // Visits an element before its children, depth first, and hands on positions summed from the
    // start element down. Scale plays no part in the sum, and hidden elements are visited like
    // shown ones, which lets a test inspect screens that are not open.
    static void Walk(const Element& e, float x, float y,
                     const std::function<void(const Element&, float, float)>& visit) {
        const float ex = x + e.position.x;
        const float ey = y + e.position.y;
        visit(e, ex, ey);
        for (int32_t i = 0; i < e.ChildCount(); ++i) {
            Walk(*e.Child(i), ex, ey, visit);
        }
    }

    // Members are initialised in the order of declaration, whatever the constructor's list says.
    // The services need the sources above them, the ad network needs the runtime's stage, and the
    // game and the ad controller need the services and the runtime, so moving one up would hand
    // out objects not yet constructed.
    ManualClock clock{1'700'000'000};
    CapturedLog log;
    MemoryPreferenceStore store;
    XoshiroRandom random{3};
    FixedLanguage language{"en"};
    Services services{&random, &store, &clock, &log, &language};
    RecordingWebOpener web;
    HeadlessRuntime rt{1920, 1080, 0.125f};
    StandInAdNetwork ads{rt.GetStage(), ShortLoads()};
    GameCtrl game;
    MyAdMob& admob;
    Element& holder;
    Element* play = nullptr;
    AudioCtrl* audio = nullptr;
    MenuScreen menu;
    HelpScreen help;
    CreditScreen credit;
};

TEST_F(ShellLayoutTest, ButtonsLeadWhereTheyShould) {
    rt.Step();
    EXPECT_EQ(Shown(), "screenMenu");
    Press(menu.btHelp);
    EXPECT_EQ(Shown(), "screenHelp");
    Press(help.btExtraUp);
    Press(help.btExtraUp);
    Press(help.btExtraDown);
    EXPECT_EQ(help.helpCtrl->txtExtraAuto->text->text, "31");
    // The game holds a pointer to the help controller's own setting, so the number changed on the
    // help screen is the one the game reads.
    EXPECT_EQ(game.extraAuto, &help.helpCtrl->extraAuto);
    Press(help.btContinue);
    EXPECT_EQ(Shown(), "screenMenu");
    Press(menu.btMoreCredit);
    EXPECT_EQ(Shown(), "screenMoreCredit");
    EXPECT_EQ(menu.mainCtrl->txtCred->text->text, "10000");
    Press(credit.btBuy[2]);
    // The logged number is the index of the pressed button in btBuy.
    EXPECT_EQ(log.WithPrefix("Buy "), std::vector<std::string>{"Buy 2"});
    // Above the threshold neither offer can be pressed.
    EXPECT_FALSE(rt.Press(*credit.btFree));
    EXPECT_FALSE(rt.Press(*credit.btVideo));
    Press(credit.btBack);
    EXPECT_EQ(Shown(), "screenMenu");
    Press(menu.btMoreGames);
    Press(menu.btFacebook);
    EXPECT_EQ(web.opened, (std::vector<std::string>{"https://store.example/dev",
                                                    "https://social.example/page"}));
    Press(menu.btPlay);
    EXPECT_EQ(Shown(), "screenMainGame");
    EXPECT_FALSE(admob.bannerShow);
}

TEST_F(ShellLayoutTest, OffersBelowTheThresholdCanBePressed) {
    rt.Step(1 + 4);  // the rewarded video loads
    game.GetSlot().data.credit = 40;
    Press(menu.btMoreCredit);
    Press(credit.btFree);
    EXPECT_EQ(game.GetSlot().data.credit, 5040);
    // The free offer has just added 5000, so the balance goes back to 40, a value already seen to
    // allow an offer, before the video is tried.
    game.GetSlot().data.credit = 40;
    Press(credit.btVideo);
    EXPECT_TRUE(ads.Rewarded().root->IsShown());
}

TEST_F(ShellLayoutTest, EveryTextShowsOneLanguageOnceItsScreenWasShown) {
    for (const char* code : {"en", "pt", "es"}) {
        SCOPED_TRACE(code);
        language.Set(code);
        // A fresh layout per language: a static text translates once, when first shown.
        HeadlessRuntime fresh{1920, 1080, 0.125f};
        StandInAdNetwork freshAds{fresh.GetStage()};
        GameCtrl freshGame(services, fresh.Sprites());
        MyAdMob& freshAdmob = fresh.Root().AddChild("admob").AddObject<MyAdMob>(freshAds, services);
        Element& screens = fresh.Root().AddChild("screens");
        MenuScreen m = BuildMenuScreen(screens, fresh.Sprites(), {}, &web, &log);
        Element& p = screens.AddChild("screenMainGame");
        HelpScreen h = BuildHelpScreen(screens, fresh.Sprites(), *m.mainCtrl);
        CreditScreen c = BuildCreditScreen(screens, fresh.Sprites(), *m.mainCtrl);
        AudioCtrl& a = fresh.Root().AddChild("audio").AddObject<AudioCtrl>();
        ConnectShellScreens(*m.mainCtrl, *h.helpCtrl, p, freshGame, freshAdmob, a);
        fresh.Step();
        // Help and credit are opened in turn, each with its own step, because a text is translated
        // only once its screen shows.
        m.mainCtrl->OnClickHelp(true);
        fresh.Step();
        m.mainCtrl->OnClickMoreCredit();
        fresh.Step();
        int32_t texts = 0;
        // Only the last opened screen is still showing, but the walk also reaches the texts of the
        // hidden ones. A "|" left in a text means that it still holds more than one language.
        Walk(screens, 0.0f, 0.0f, [&](const Element& e, float, float) {
            if (e.text) {
                ++texts;
                EXPECT_EQ(e.text->text.find('|'), std::string::npos)
                    << e.name << ": " << e.text->text;
            }
        });
        // Without this, a walk that met no text would pass with nothing checked.
        EXPECT_GT(texts, 0);
        (void)c;
    }
}

TEST_F(ShellLayoutTest, ButtonsAndTextsStayOnTheCanvasAboveTheBanner) {
    for (const Element* root : {menu.root, help.root, credit.root}) {
        SCOPED_TRACE(root->name);
        // Positions are taken as element centres on a 1920 by 1080 canvas with its origin in the
        // middle, hence the limits of 960 and 540. A button 200 wide at x 850 ends at 950 and
        // fits; at x 870 it ends at 970 and fails. The lower limit is the banner's top edge
        // instead of -540.
        Walk(*root, 0.0f, 0.0f, [&](const Element& e, float x, float y) {
            if (&e == root || !(e.button || e.text)) {
                return;
            }
            const float w = e.size.x * 0.5f;
            const float h = e.size.y * 0.5f;
            EXPECT_GE(x - w, -960.0f) << e.name;
            EXPECT_LE(x + w, 960.0f) << e.name;
            EXPECT_LE(y + h, 540.0f) << e.name;
            EXPECT_GE(y - h, kShellBannerTop) << e.name;
        });
    }
}

}  // namespace
}  // namespace bingo
