/*
 * Checks the help screen's stepped limit and its prize values by pressing the controllers'
 * handlers and reading back the text on the elements. The texts are written once the screen is
 * shown, so a test steps a frame, opens help through the menu controller and steps again before it
 * reads them. A bet that changes while help is hidden appears on the next visit.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/SlotConf.h"
#include "tests/shell/ShellFixture.h"

namespace bingo {
namespace {

class HelpCtrlTest : public ShellFixture {
protected:
    std::string Limit() const { return TextOf(help.txtExtraAuto); }
};

TEST_F(HelpCtrlTest, LimitStartsAtThirtyAndIsShownWhenTheScreenIsFirstShown) {
    EXPECT_EQ(help.GetExtraAuto(), 30);
    rt.Step();
    EXPECT_EQ(Limit(), "");  // the help screen is hidden: not created yet
    main.OnClickHelp(true);
    rt.Step();
    EXPECT_EQ(Limit(), "30");
}

TEST_F(HelpCtrlTest, UpAndDownStepWithinThirtyToFortyAndRewriteTheTextOnEveryPress) {
    rt.Step();
    main.OnClickHelp(true);
    rt.Step();
    struct Press {
        bool up;
        int32_t times;
        int32_t last;
    };
    // Past each end the value stays, yet each press clicks and rewrites the text.
    const Press presses[] = {{false, 2, 30}, {true, 10, 40}, {true, 3, 40}, {false, 13, 30}};
    // The value carries over from row to row: from 30, two downs stay at 30, ten ups reach 40,
    // three more stay there, and of the thirteen downs ten reach 30 and three are held.
    for (const Press& p : presses) {
        for (int32_t i = 0; i < p.times; ++i) {
            help.txtExtraAuto->text->text = "stale";
            const int32_t clicks = Clicks();
            help.OnClickExtra(p.up);
            EXPECT_EQ(Clicks(), clicks + 1);
            EXPECT_EQ(Limit(), std::to_string(help.extraAuto));
            EXPECT_GE(help.extraAuto, 30);
            EXPECT_LE(help.extraAuto, 40);
        }
        EXPECT_EQ(help.GetExtraAuto(), p.last);
    }
}

TEST_F(HelpCtrlTest, PrizeValuesFollowTheBet) {
    // The fixture gives the help controller no bet text, prize texts or slot, so they are attached
    // here, before the frame that first shows the screen.
    Element& bet = AddText(help.GetElement(), "txtBet");
    help.txtBet = &bet;
    for (int32_t k = 0; k < HelpCtrl::kPrizeKinds; ++k) {
        help.txtPrizeValue[static_cast<size_t>(k)] = &AddText(help.GetElement(), "value");
    }
    help.slot = &game.slot;
    GameSlot().data.bet = 3;
    rt.Step();
    main.OnClickHelp(true);
    rt.Step();
    EXPECT_EQ(TextOf(&bet), "3");
    EXPECT_EQ(TextOf(help.txtPrizeValue[0]), std::to_string(SlotConf::prizeTable[0] * 3));
    EXPECT_EQ(TextOf(help.txtPrizeValue[11]), std::to_string(SlotConf::prizeTable[11] * 3));

    // The bet changes on the play screen; back on the help screen the values follow.
    main.OnClickMainGame();
    GameSlot().data.bet = 10;
    main.OnClickHelp(false);
    rt.Step();
    EXPECT_EQ(TextOf(&bet), "10");
    for (int32_t k = 0; k < HelpCtrl::kPrizeKinds; ++k) {
        EXPECT_EQ(TextOf(help.txtPrizeValue[static_cast<size_t>(k)]),
                  std::to_string(SlotConf::prizeTable[static_cast<size_t>(k)] * 10));
    }
}

}  // namespace
}  // namespace bingo
