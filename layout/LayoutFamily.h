#pragma once

namespace bingo {

/// The shapes of screen the game has a layout for.
enum class LayoutFamily {
    /// The 1920 x 1080 design, fitted and stretched to the screen's ratio: desktops, tablets,
    /// televisions.
    Wide,
    /// Landscape screens less than 500 CSS px high: phones held sideways, small windows.
    Compact,
    /// Screens taller than wide.
    Portrait,
};

/// The family for a screen of width x height CSS px.
LayoutFamily ChooseFamily(float cssWidth, float cssHeight);

/// "wide", "compact" or "portrait".
const char* FamilyName(LayoutFamily family);

}  // namespace bingo
