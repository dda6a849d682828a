#pragma once

namespace bingo {

// One meaning per colour on every screen: the face of a button says what kind of thing it
// does, so a player who has learnt it once reads every screen.

/// The main action of a screen: PLAY, TAKE FREE CREDITS.
inline constexpr const char* kButtonMain = "button_green";
/// The other ways to play or to get credits: TURBO and BUY EXTRA, MORE CREDITS, a video, the
/// packages.
inline constexpr const char* kButtonOffer = "button_orange";
/// A setting of the game: bet, cards, speed, automatic play, sound, volume, language, limits.
inline constexpr const char* kButtonSetting = "button_blue";
/// The round face of a setting's − and +.
inline constexpr const char* kButtonSettingStep = "button_round";
/// The way to another screen: help, figures, last hands, stop rules, the maker's pages, and
/// the steps through the last hands.
inline constexpr const char* kButtonGo = "button_violet";
/// Going back without changing anything: MENU, CONTINUE, KEEP, an advert's close.
inline constexpr const char* kButtonBack = "button_grey";
/// What destroys data: RESET ALL TIME and its RESET.
inline constexpr const char* kButtonDestroy = "button_red";

}  // namespace bingo
