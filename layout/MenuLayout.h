#pragma once

#include <functional>
#include <string>
#include <vector>

#include "layout/FocusFrame.h"
#include "layout/ScreenPages.h"
#include "platform/DebugLog.h"
#include "platform/WebOpener.h"
#include "play/AudioCtrl.h"
#include "play/GameCtrl.h"
#include "play/SaveWarning.h"
#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"
#include "runtime/TextAlign.h"
#include "shell/HelpCtrl.h"
#include "shell/KeyFocus.h"
#include "shell/MainCtrl.h"
#include "shell/MyAdMob.h"
#include "shell/ShellSettings.h"

namespace bingo {

/// The shell's screens are drawn on the 1920 x 1080 canvas; the bottom strip below this
/// line is left free for the banner advert.
inline constexpr float kShellScreenWidth = 1920.0f;
inline constexpr float kShellScreenHeight = 1080.0f;
inline constexpr float kShellBannerTop = -445.0f;
/// The background reaches past the canvas to fill the margins of 4:3 to 21:9 windows.
inline constexpr float kShellBackdropWidth = 2600.0f;
inline constexpr float kShellBackdropHeight = 1500.0f;

inline constexpr Color kShellWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kShellGold = Color::FromRgb(0xFFD24A);
inline constexpr Color kShellCream = Color::FromRgb(0xFFF4D6);
inline constexpr Color kShellShadow{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kShellRim = Color::FromRgb(0x4A1E00);

/// A button: the sprite's face with a translated caption as child 0, running onClick.
Element& AddShellButton(Element& parent, SpriteCatalog& sprites, const char* name,
                        const char* sprite, std::string caption, float fontSize, float x, float y,
                        float w, float h, std::function<void()> onClick);
/// A new child of parent for a screen root: the canvas, with the background picture as child 0.
Element& AddShellScreenRoot(Element& parent, SpriteCatalog& sprites, const char* name);

/// Shows the screen at root a page at a time where a layout family shows its buttons to turn
/// the pages (← and →, hidden, along the top edge, with the page's number under the title);
/// previous and next get them.
ScreenPages& AddScreenPages(Element& root, SpriteCatalog& sprites,
                            std::vector<std::vector<Element*>> pages, Element** previous,
                            Element** next);

/// The main menu and its buttons.
struct MenuScreen {
    Element* root = nullptr;
    MainCtrl* mainCtrl = nullptr;
    Element* btPlay = nullptr;
    Element* btHelp = nullptr;
    Element* btMoreCredit = nullptr;
    Element* btMoreGames = nullptr;
    Element* btFacebook = nullptr;
    // The player's own: figures, recall, automatic play's stop rules, sound, volume and
    // language.
    Element* btFigures = nullptr;
    Element* btRecall = nullptr;
    Element* btAutoStops = nullptr;
    Element* btSound = nullptr;
    Element* btVolumeDown = nullptr;
    Element* btVolumeUp = nullptr;
    Element* btEnglish = nullptr;
    Element* btPortuguese = nullptr;
    Element* btSpanish = nullptr;
    /// Calm mode and the captions of the sounds, on and off.
    Element* btCalm = nullptr;
    Element* btCaptions = nullptr;
    Element* calmLamp = nullptr;
    Element* captionsLamp = nullptr;
    /// The volume, between its − and +.
    Element* txtVolume = nullptr;
    /// Lit while the sound is on.
    Element* soundLamp = nullptr;
    /// Shows that the last save failed.
    SaveWarning* saveWarning = nullptr;
    /// The menu's buttons, in the order of the menu's table, which the keyboard follows.
    std::vector<Element*> buttons;
    KeyFocus* focus = nullptr;
};

/// Builds the menu screen as a new child of parent and attaches the menu controller to
/// parent itself, which must stay shown so the controller ticks on every screen; parent
/// should be the common parent of the four screen roots. The controller's screenMenu is
/// set; its other references are set by the help and credit builders and ConnectShellScreens.
/// webOpener and log are not owned and may be null.
MenuScreen BuildMenuScreen(Element& parent, SpriteCatalog& sprites, ShellSettings settings,
                           WebOpener* webOpener, DebugLog* log);

/// What the shell's controllers need from the play screen and the app, assigned in one go:
/// the play screen's root and controller, its game object and language, the advert manager
/// (which gets the game object for the video reward) and the sound player. Also
/// hands the help screen's extra-ball limit and the advert manager to the play controller.
void ConnectShellScreens(MainCtrl& main, HelpCtrl& help, Element& screenMainGame,
                         GameCtrl& gameCtrl, MyAdMob& admob, AudioCtrl& audioCtrl);

}  // namespace bingo
