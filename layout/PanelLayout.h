#pragma once

#include "play/MiniCtrl.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// The pattern panel stands in the top left of the 1920 x 1080 screen, left of the ball
/// tracks and above the cards, in layout units of its parent (the screen root).
inline constexpr float kPanelX = -740.0f;
inline constexpr float kPanelY = 300.0f;
inline constexpr float kPanelWidth = 320.0f;
inline constexpr float kPanelHeight = 400.0f;
/// Offset of both holders in the panel: it centres the thumbnail grid (cells from x -133 to
/// 117 and y 132 down to the value texts' bottom near -172) in the frame.
inline constexpr float kPanelHolderX = 8.0f;
inline constexpr float kPanelHolderY = 20.0f;
inline constexpr float kPanelCellSize = 14.0f;
inline constexpr float kPanelValueWidth = 84.0f;
inline constexpr float kPanelValueHeight = 22.0f;
inline constexpr float kPanelValueFont = 20.0f;

/// Builds the pattern panel as a new last child of parent (panel_bg framing it) and returns
/// its MiniCtrl, attached to that child with valuesHolder and goodsHolder assigned. The
/// children, in order:
///   0 "goodsHolder"   child 0 the template thumbnail cell (mini_cell image, white)
///   1 "valuesHolder"  child 0 the template value text
/// The panel is not initialised: the play controller calls Init, which clones the templates.
MiniCtrl& BuildPatternPanel(Element& parent, SpriteCatalog& sprites);

}  // namespace bingo
