#pragma once

#include <cstdint>

#include "play/BingoCard.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// One card view at its own scale, in layout units: the card_bg picture.
inline constexpr float kCardWidth = 580.0f;
inline constexpr float kCardHeight = 300.0f;

/// The four cards stand side by side along the bottom half of the 1920 x 1080 screen, under
/// the ball rack, scaled so that four fit across with a gap.
inline constexpr float kCardHolderScale = 0.78f;
inline constexpr float kCardPitch = 605.0f;  // between card centres, in holder units
inline constexpr float kCardHolderX = 0.0f;
inline constexpr float kCardHolderY = -250.0f;

/// Builds one card view as a new last child of parent and returns its BingoCard, attached to
/// that child with every layout reference assigned. The subtree, in child order:
///   0 "closedBack"  dim card shape, seen where a closed card stands
///   1 "cardImage"   card_bg tinted by the bet (hidden when the card is closed), holding
///       0 "numbers"   number holder; child 0 the template cell, an image with the children
///                     number text, good-cell overlay image (hidden), win text
///       1 "lines"     lines holder over the cell grid; child 0 the hidden template overlay
///       2 "betLabel", 3 "txtBetValue", 4 "prizeLabel", 5 "txtPrizeValue"
/// The card is not initialised: the play controller calls Init.
BingoCard& BuildCardView(Element& parent, SpriteCatalog& sprites);

/// Builds the card holder as a new last child of parent, placed and scaled for the play
/// screen, with four card views as children 0 to 3 (card 0 at the left). Returns the holder.
Element& BuildCardHolder(Element& parent, SpriteCatalog& sprites);

}  // namespace bingo
