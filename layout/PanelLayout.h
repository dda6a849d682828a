#pragma once

#include "play/MiniCtrl.h"
#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// The pattern panel stands in the top left of the 1920 x 1080 screen, left of the ball
/// tracks and above the counters, in layout units of its parent (the screen root).
inline constexpr float kPanelX = -738.0f;
inline constexpr float kPanelY = 303.0f;
inline constexpr float kPanelWidth = 420.0f;
inline constexpr float kPanelHeight = 450.0f;
/// The thumbnails and values are laid out on the controller's grid in holder units; the
/// holders enlarge that grid so that the values read well at 1280 x 720. Their offset
/// centres it (cells from x -133 to 117 and y 132 down to the values' bottom near -173).
inline constexpr float kPanelHolderScale = 1.36f;
inline constexpr float kPanelHolderX = 6.0f * kPanelHolderScale;
inline constexpr float kPanelHolderY = 16.0f * kPanelHolderScale;
inline constexpr float kPanelCellSize = 13.0f;
inline constexpr float kPanelValueWidth = 84.0f;
inline constexpr float kPanelValueHeight = 24.0f;
inline constexpr float kPanelValueFont = 20.0f;
/// The colours of the thumbnails, as the help screen draws its prizes: gold pattern cells on
/// dark blue ones, on a navy plate. Cells one ball short light red, as the controller says.
inline constexpr Color kPanelPatternCell = Color::FromRgb(0xFFC83D);
inline constexpr Color kPanelOtherCell = Color::FromRgb(0x323A72);
/// A lit cell, one ball short: red, and dark enough to stand out from the gold of its pattern
/// by lightness as well, for players who do not tell red from gold.
inline constexpr Color kPanelLitCell = Color::FromRgb(0xA8000C);
inline constexpr Color kPanelPlate = Color::FromRgb(0x12163A);

/// Builds the pattern panel as a new last child of parent (panel_bg framing it) and returns
/// its MiniCtrl, attached to that child with valuesHolder and goodsHolder assigned and the
/// thumbnails' colours chosen. The children, in order:
///   0 "platesHolder"  a navy plate behind each thumbnail
///   1 "goodsHolder"   child 0 the template thumbnail cell (mini_cell image, white)
///   2 "valuesHolder"  child 0 the template value text (bold)
/// The panel is not initialised: the play controller calls Init, which clones the templates.
MiniCtrl& BuildPatternPanel(Element& parent, SpriteCatalog& sprites);

}  // namespace bingo
