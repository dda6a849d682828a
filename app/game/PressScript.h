#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/PlayButtons.h"
#include "runtime/InputEvent.h"

namespace bingo {

/// What a scripted step does: press a button, press a key, or close the program as the
/// window's close button would.
enum class PressKind : int32_t { Button, Key, Quit };

/// The buttons a script can press. The play screen's seven come first, with their indices
/// in kPlayButtons.
inline constexpr int32_t kPressPlayMenu = kPlayButtonCount;
inline constexpr int32_t kPressPlayHelp = 8;
inline constexpr int32_t kPressMenuPlay = 9;
inline constexpr int32_t kPressMenuHelp = 10;
inline constexpr int32_t kPressMenuCredit = 11;
inline constexpr int32_t kPressMenuGames = 12;
inline constexpr int32_t kPressMenuSocial = 13;
inline constexpr int32_t kPressHelpDown = 14;
inline constexpr int32_t kPressHelpUp = 15;
inline constexpr int32_t kPressHelpBack = 16;
inline constexpr int32_t kPressCreditFree = 17;
inline constexpr int32_t kPressCreditVideo = 18;
inline constexpr int32_t kPressCreditBuy = 19;  // the five packages: 19 to 23
inline constexpr int32_t kPressCreditBack = 24;
/// The way back of whichever screen is shown (none on the menu).
inline constexpr int32_t kPressBack = 25;
/// The close button of the interstitial or rewarded video on screen.
inline constexpr int32_t kPressAdvertClose = 26;
/// MORE CREDITS on the play screen's message that a hand was refused for lack of credit.
inline constexpr int32_t kPressPlayCredits = 27;
// The player's own controls and records.
inline constexpr int32_t kPressPlaySound = 28;
inline constexpr int32_t kPressMenuSound = 29;
inline constexpr int32_t kPressMenuVolumeDown = 30;
inline constexpr int32_t kPressMenuVolumeUp = 31;
inline constexpr int32_t kPressMenuEnglish = 32;
inline constexpr int32_t kPressMenuPortuguese = 33;
inline constexpr int32_t kPressMenuSpanish = 34;
inline constexpr int32_t kPressMenuFigures = 35;
inline constexpr int32_t kPressMenuRecall = 36;
inline constexpr int32_t kPressMenuAuto = 37;
inline constexpr int32_t kPressHelpAuto = 38;
inline constexpr int32_t kPressFiguresReset = 39;
inline constexpr int32_t kPressFiguresYes = 40;
inline constexpr int32_t kPressFiguresNo = 41;
inline constexpr int32_t kPressFiguresBack = 42;
inline constexpr int32_t kPressRecallOlder = 43;
inline constexpr int32_t kPressRecallNewer = 44;
inline constexpr int32_t kPressRecallBack = 45;
/// A stop rule's − (even) and + (odd), rule by rule in the panel's order: 46 to 55.
inline constexpr int32_t kPressAutoStep = 46;
inline constexpr int32_t kPressAutoBack = 56;
/// The button that shows and hides the pattern panel where it folds away.
inline constexpr int32_t kPressPlayPrizes = 57;
/// The page turners of the screen shown (help, last hands), where it is read a page at a time.
inline constexpr int32_t kPressPageNext = 58;
inline constexpr int32_t kPressPagePrevious = 59;
/// The menu's switches of calm mode and of the captions.
inline constexpr int32_t kPressMenuCalm = 60;
inline constexpr int32_t kPressMenuCaptions = 61;
inline constexpr int32_t kPressTargets = 62;

/// A button command word of a press script and the button it presses.
struct PressCommand {
    std::string_view name;
    int32_t target = -1;
};

/// The words of the targets beyond the play screen's own buttons, whose words are in
/// kPlayButtons.
inline constexpr std::array<PressCommand, kPressTargets - kPlayButtonCount> kPressCommands{{
    {"play.menu", kPressPlayMenu},
    {"play.help", kPressPlayHelp},
    {"menu.play", kPressMenuPlay},
    {"menu.help", kPressMenuHelp},
    {"menu.credit", kPressMenuCredit},
    {"menu.games", kPressMenuGames},
    {"menu.social", kPressMenuSocial},
    {"help.down", kPressHelpDown},
    {"help.up", kPressHelpUp},
    {"help.back", kPressHelpBack},
    {"credit.free", kPressCreditFree},
    {"credit.video", kPressCreditVideo},
    {"credit.buy1", kPressCreditBuy},
    {"credit.buy2", kPressCreditBuy + 1},
    {"credit.buy3", kPressCreditBuy + 2},
    {"credit.buy4", kPressCreditBuy + 3},
    {"credit.buy5", kPressCreditBuy + 4},
    {"credit.back", kPressCreditBack},
    {"back", kPressBack},
    {"advert.close", kPressAdvertClose},
    {"play.credits", kPressPlayCredits},
    {"play.sound", kPressPlaySound},
    {"menu.sound", kPressMenuSound},
    {"menu.volume.down", kPressMenuVolumeDown},
    {"menu.volume.up", kPressMenuVolumeUp},
    {"menu.english", kPressMenuEnglish},
    {"menu.portuguese", kPressMenuPortuguese},
    {"menu.spanish", kPressMenuSpanish},
    {"menu.figures", kPressMenuFigures},
    {"menu.recall", kPressMenuRecall},
    {"menu.auto", kPressMenuAuto},
    {"help.auto", kPressHelpAuto},
    {"figures.reset", kPressFiguresReset},
    {"figures.yes", kPressFiguresYes},
    {"figures.no", kPressFiguresNo},
    {"figures.back", kPressFiguresBack},
    {"recall.older", kPressRecallOlder},
    {"recall.newer", kPressRecallNewer},
    {"recall.back", kPressRecallBack},
    {"auto.hands.down", kPressAutoStep},
    {"auto.hands.up", kPressAutoStep + 1},
    {"auto.win.down", kPressAutoStep + 2},
    {"auto.win.up", kPressAutoStep + 3},
    {"auto.credit.down", kPressAutoStep + 4},
    {"auto.credit.up", kPressAutoStep + 5},
    {"auto.jackpot.down", kPressAutoStep + 6},
    {"auto.jackpot.up", kPressAutoStep + 7},
    {"auto.price.down", kPressAutoStep + 8},
    {"auto.price.up", kPressAutoStep + 9},
    {"auto.back", kPressAutoBack},
    {"play.prizes", kPressPlayPrizes},
    {"page.next", kPressPageNext},
    {"page.previous", kPressPagePrevious},
    {"menu.calm", kPressMenuCalm},
    {"menu.captions", kPressMenuCaptions},
}};

/// One scripted step: in frame `frame` (counted from 1), press button `target`, press key
/// `key`, or quit.
struct PressStep {
    int32_t frame = 0;
    PressKind kind = PressKind::Button;
    int32_t target = -1;
    Key key = Key::Other;
    std::string command;
};

/// The key a script names ("space", "enter", "escape", "back", "left", "right", "up", "down",
/// "tab", "minus", "plus", "a" to "z"), or nothing.
std::optional<Key> PressKeyOf(std::string_view name);

/// Reads a press script: "FRAME:COMMAND" pairs separated by commas, spaces or line breaks,
/// '#' starting a comment to the end of its line, as in "60:menu.play, 120:key:space,
/// 400:extra". A command is a button word (kPlayButtons, kPressCommands), "key:NAME" or "quit".
/// Frames run from 1 to maxFrame; the steps come back ordered by frame, steps of the same frame in
/// script order. Nothing, with error set, when a pair cannot be read.
std::optional<std::vector<PressStep>> ParsePressScript(std::string_view text, int32_t maxFrame,
                                                       std::string* error);

}  // namespace bingo
