#pragma once

#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"
#include "shell/HelpCtrl.h"
#include "shell/KeyFocus.h"
#include "shell/MainCtrl.h"

namespace bingo {

/// The help screen and its buttons.
struct HelpScreen {
    Element* root = nullptr;
    HelpCtrl* helpCtrl = nullptr;
    Element* btExtraDown = nullptr;
    Element* btExtraUp = nullptr;
    Element* btContinue = nullptr;
    /// To the panel of automatic play's stop rules.
    Element* btAutoStops = nullptr;
    /// Turn the pages where the screen is read a page at a time; hidden where it is not.
    Element* btPrevious = nullptr;
    Element* btNext = nullptr;
    KeyFocus* focus = nullptr;
};

/// Builds the help screen as a new child of parent: how a hand goes, extra balls, the
/// covered ball, the jackpot and automatic play on the left; the twelve prizes with their
/// patterns and their values at the current bet on the right; the automatic extra-ball
/// limit with its down and up buttons and the way back along the bottom, and the buttons that
/// turn its pages where a layout shows it a page at a time (hidden). HelpCtrl is
/// attached to the root with txtExtraAuto, txtBet and txtPrizeValue assigned; main gets
/// screenHelp and help. The screen's buttons call main and the help controller.
HelpScreen BuildHelpScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main);

}  // namespace bingo
