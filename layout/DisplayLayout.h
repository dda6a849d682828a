#pragma once

#include "play/BigDisplayCtrl.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// The big display stands in the top right of the 1920 x 1080 screen, right of the ball
/// tracks and above the cards, in layout units of its parent (the screen root).
inline constexpr float kDisplayX = 676.0f;
inline constexpr float kDisplayY = 300.0f;
inline constexpr float kDisplayWidth = 544.0f;
inline constexpr float kDisplayHeight = 306.0f;
/// Inside it, the picture layer sits on the left and the messages on the right.
inline constexpr float kDisplayPictureX = -130.0f;
inline constexpr float kDisplayBallSize = 224.0f;
inline constexpr float kDisplayBadgeWidth = 240.0f;
inline constexpr float kDisplayBadgeHeight = 120.0f;
inline constexpr float kDisplayMessageX = 136.0f;
inline constexpr float kDisplayMessageSize = 250.0f;

/// Builds the big display as a new last child of parent (display_bg framing it) and returns
/// its BigDisplayCtrl, attached to that child. The children, in the order the controller
/// looks them up in Init:
///   0 "bolin"       idle animation image
///   1 "bigBall"     big ball image; child 0 the number text
///   2 "extra"       price badge image; child 0 the price text (with a dark outline)
///   3 "scratch"     scratch cover image, over the big ball
///   4 "msgDroping"  text shown while balls drop
///   5 "msgPlay"     press-play text with an outline
///   6 "msgExtra"    child 0 the price text, child 1 the "extra ball" label
///   7 "msgPay"      child 0 the "win" label, child 1 the amount text
/// The message texts and labels hold their English, Portuguese and Spanish pieces and carry
/// a TextLang, so they show in the device language once first shown. The display is not
/// initialised: the play controller calls Init.
BigDisplayCtrl& BuildBigDisplay(Element& parent, SpriteCatalog& sprites);

}  // namespace bingo
