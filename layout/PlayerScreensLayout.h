#pragma once

#include <array>

#include "play/HandRecall.h"
#include "play/SessionFigures.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"
#include "shell/AutoStopCtrl.h"
#include "shell/FiguresCtrl.h"
#include "shell/KeyFocus.h"
#include "shell/MainCtrl.h"
#include "shell/RecallCtrl.h"

namespace bingo {

/// The figures screen and its buttons.
struct FiguresScreen {
    Element* root = nullptr;
    FiguresCtrl* figuresCtrl = nullptr;
    Element* btReset = nullptr;
    Element* btYes = nullptr;
    Element* btNo = nullptr;
    Element* btBack = nullptr;
    KeyFocus* focus = nullptr;
};

/// The recall screen and its buttons.
struct RecallScreen {
    Element* root = nullptr;
    RecallCtrl* recallCtrl = nullptr;
    Element* btOlder = nullptr;
    Element* btNewer = nullptr;
    Element* btBack = nullptr;
    KeyFocus* focus = nullptr;
    /// Turn the pages where the hand and its cards are shown one after the other; hidden where
    /// both fit.
    Element* btPrevious = nullptr;
    Element* btNext = nullptr;
};

/// The panel of automatic play's stop rules and its buttons.
struct AutoStopScreen {
    Element* root = nullptr;
    AutoStopCtrl* autoStopCtrl = nullptr;
    /// Row r's − and + (rows in AutoStopCtrl::Row order).
    std::array<Element*, AutoStopCtrl::kRows> btDown{};
    std::array<Element*, AutoStopCtrl::kRows> btUp{};
    Element* btBack = nullptr;
    KeyFocus* focus = nullptr;
};

/// Builds the figures screen as a new child of parent: this session's and the all-time
/// figures side by side, RESET with its question, and the way back to the menu. main gets
/// screenFigures and figures; the controller reads figures (not owned, may be null).
FiguresScreen BuildFiguresScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main,
                                 SessionFigures* figures);

/// Builds the recall screen as a new child of parent: the hand's number and time, the balls,
/// the extra balls with their prices, the stake and win, the patterns paid, the four cards
/// as the play screen draws them, OLDER, NEWER and the way back. main gets screenRecall and
/// recall; the controller reads recall (not owned, may be null).
RecallScreen BuildRecallScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main,
                               const HandRecall* recall);

/// Builds the stop rules' panel as a new child of parent, one row per rule with its − and +,
/// and the way back. main gets screenAutoStops and autoStops; the controller sets rules (not
/// owned).
AutoStopScreen BuildAutoStopScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main,
                                   AutoStopRules& rules);

}  // namespace bingo
