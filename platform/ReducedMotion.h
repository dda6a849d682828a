#pragma once

namespace bingo {

/// True when the system asks programs to move less on the screen: a browser's
/// prefers-reduced-motion. The desktop's SDL exposes no such setting, so there it is false and
/// the player switches calm mode on the menu or in the settings.
bool SystemPrefersReducedMotion();

}  // namespace bingo
