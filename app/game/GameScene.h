#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/game/GameSettings.h"
#include "app/game/PressScript.h"
#include "layout/CreditLayout.h"
#include "layout/FamilyLayout.h"
#include "layout/FamilyTables.h"
#include "layout/HelpLayout.h"
#include "layout/MenuLayout.h"
#include "layout/PlayScreenLayout.h"
#include "layout/PlayerScreensLayout.h"
#include "platform/ChosenLanguage.h"
#include "platform/Services.h"
#include "platform/WebOpener.h"
#include "play/AccessChoices.h"
#include "play/ChoiceMemory.h"
#include "play/HandRecall.h"
#include "play/SessionFigures.h"
#include "play/SoundLevel.h"
#include "runtime/AudioOutput.h"
#include "runtime/SpriteCatalog.h"
#include "runtime/Stage.h"
#include "runtime/ads/StandInAdNetwork.h"
#include "shell/Announcer.h"
#include "shell/MyAdMob.h"
#include "shell/ScreenRatio.h"

namespace bingo {

/// How the scene is put together beyond the settings.
struct GameSceneOptions {
    /// Shows the simulator panel on the play screen.
    bool simulator = false;
    /// Scripted steps; none: no script.
    std::vector<PressStep> presses;
    /// Where refused scripted presses are noted; may be null.
    std::ostream* notes = nullptr;
    /// "en", "pt" or "es" for this run, before the player's pick, the setting and the
    /// device; empty: none.
    std::string language;
    /// The file of the last hands played; empty: kept in memory only.
    std::string recallPath;
    /// The run plays no sound at all (--no-sound): the captions' default is on.
    bool silent = false;
    /// The system asks for reduced motion: calm mode's default is on.
    bool systemCalm = false;
};

/// The whole game on a stage: the four screens under one holder that carries the
/// screen-ratio stretch, the menu controller over them, the advert manager on the stand-in
/// network, the keyboard, the signal watch and the press script. Opens on the main menu in
/// its first frame. Destroy it before the stage; everything it refers to (sprites, audio, the
/// services' objects, the web opener) must outlive both.
class GameScene {
public:
    GameScene(Stage& stage, SpriteCatalog& sprites, AudioOutput& audio, const Services& services,
              WebOpener* webOpener, const GameSettings& settings, GameSceneOptions options = {});
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    Element* screens = nullptr;
    /// The layout family shown, which follows the screen.
    FamilyLayout* families = nullptr;
    ScreenRatio* ratio = nullptr;
    MyAdMob* admob = nullptr;
    /// What happens, told in words for a screen reader.
    Announcer* announcer = nullptr;
    MenuScreen menu;
    PlayScreen play;
    HelpScreen help;
    CreditScreen credit;
    FiguresScreen figures;
    RecallScreen recall;
    AutoStopScreen autoStops;

    MainCtrl& Main() const { return *menu.mainCtrl; }
    GameCtrl& Game() const { return *play.gameCtrl; }
    StandInAdNetwork& Ads() const { return *ads_; }

    /// "menu", "play", "help", "credit", "figures", "recall" or "auto": the screen shown;
    /// "none" before the first frame.
    std::string_view ShownScreen() const;
    /// True while an interstitial or a rewarded video covers the screens.
    bool AdvertCovers() const;

    /// The button a script target names; kPressBack is the shown screen's way back (none on
    /// the menu).
    Element* Button(int32_t target) const;
    /// Carries out one scripted step; false when a button did not take the press.
    bool Do(const PressStep& step);
    /// A key as the player presses it: Escape and the back key take the shown screen's way
    /// back, and quit on the menu; the play screen's keys press its buttons and H its HELP (H
    /// is HOW TO PLAY on the menu); on every screen the arrows and Tab move the focus and
    /// Enter or Space press the focused button (on the play screen Space stays PLAY, and
    /// Enter is PLAY until the focus was moved), and on the help screen minus and plus (or
    /// Left and Right) step the automatic extra-ball limit. While an advert covers the screens
    /// only Escape and the back key work, and only once its close button shows: they close it.
    void OnKey(Key key);

    /// Closes a hand left open in the extra phase, as the play button would: pays its pending
    /// prize and saves. The prize paid, or nothing when no hand was open.
    std::optional<uint32_t> CloseOpenHand();

    /// The player's sound, choices, figures and last hands.
    SoundLevel& Sound() { return sound_; }
    AccessChoices& Access() { return access_; }
    ChoiceMemory& Choices() { return choices_; }
    SessionFigures& Figures() { return figures_; }
    const HandRecall& Recall() const { return recall_; }
    ChosenLanguage& Languages() { return languages_; }
    /// Why the file of the last hands had to be set aside at start; empty when it did not.
    const std::string& RecallNotice() const { return recallNotice_; }
    /// Why the last save of the balance or of the last hands failed; empty while they work.
    std::string SaveError() const;
    /// Shows every text again in the language now in force.
    void OnLanguageChanged();

    /// One line with what the play screen's counters show and where the game stands.
    void Report(std::ostream& out) const;

private:
    /// The keyboard focus of the shown shell screen; none on the play screen.
    KeyFocus* FocusOfShownScreen() const;
    /// A focus or limit key on the menu, help or credit screen; false when it is none.
    bool OnShellKey(Key key);
    /// An arrow, Tab, Enter or Space for a screen's focus; false when the key is not the
    /// focus's (Space on the play screen, Enter there before the focus was moved: PLAY).
    bool OnFocusKey(KeyFocus& focus, Key key);

    /// Gives the play controller, the shell and the sound what they share of the player's
    /// choices and records, and restores the remembered sound.
    void ConnectPlayerRecords(AudioOutput& audio);
    /// Gives calm mode and the captions their defaults, the player's picks and their switches.
    void ConnectAccess(const GameSettings& settings, const GameSceneOptions& options);
    /// The services with the language the player or the command line chose.
    static Services WithLanguage(const Services& services, ChosenLanguage& language);

    Stage& stage_;
    ChosenLanguage languages_;
    Services services_;
    ChoiceMemory choices_;
    SessionFigures figures_;
    std::string recallNotice_;
    HandRecall recall_;
    SoundLevel sound_;
    AccessChoices access_;
    std::unique_ptr<StandInAdNetwork> ads_;
};

}  // namespace bingo
