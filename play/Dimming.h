#pragma once

#include "runtime/Element.h"

namespace bingo {

/// How much of its opacity a dimmed element keeps.
inline constexpr float kDimmedOpacity = 0.35f;

/// Dims the images and texts of element and of everything under it (their outlines and
/// shadows keep theirs), or brings them back to full opacity: what belonged to a hand that is
/// over stays readable but says that it is over.
void SetDimmed(Element* element, bool dimmed);

}  // namespace bingo
