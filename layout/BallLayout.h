#pragma once

#include "play/BingoBall.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// The ball holder is the screen root at full scale, lowered a little so the balls on the
/// top run clear the top edge: the rack rows run between the pattern panel on the left and
/// the big display on the right, above the cards.
inline constexpr float kBallHolderX = 0.0f;
inline constexpr float kBallHolderY = -16.0f;
inline constexpr float kBallSize = 80.0f;
inline constexpr float kBallNumberFont = 36.0f;
/// Where a ball view waits when it is not on a track: right of the canvas; the controller
/// hides a waiting ball, which a window wider than 16:9 would show.
inline constexpr float kBallRestX = 1200.0f;
inline constexpr float kBallRestY = 340.0f;

/// Builds the template ball as a new last child of holder, at the rest position, and returns
/// its BingoBall with every layout reference assigned. The subtree, in child order:
///   0 "image"   the colour sprite (ball_template, white, until the controller sets one)
///   1 "spin"    the turning part; child 0 "number", the number text with its shadow
BingoBall& BuildTemplateBall(Element& holder, SpriteCatalog& sprites);

/// Builds the rails the balls run on ("ballRails", drawn under the balls), the ball holder
/// ("ballHolder") and the chute the balls come out of ("ballChute", drawn over them) as new
/// last children of parent; child 0 of the holder is the template ball, from which the play
/// controller clones the other 44. Returns the holder.
Element& BuildBallHolder(Element& parent, SpriteCatalog& sprites);

}  // namespace bingo
