#pragma once

#include "layout/FamilyPlace.h"

namespace bingo {

/// Landscape screens less than 500 CSS px high, made for 800 x 390 CSS px and up.
const FamilyTable& CompactTable();
/// Screens taller than wide, made for 360 x 640 CSS px and up.
const FamilyTable& PortraitTable();

}  // namespace bingo
