#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ChosenLanguage.h"
#include "platform/DebugLog.h"
#include "platform/WebOpener.h"
#include "play/AccessChoices.h"
#include "play/AudioCtrl.h"
#include "play/ChoiceMemory.h"
#include "play/GameCtrl.h"
#include "play/SoundLevel.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "shell/AutoStopCtrl.h"
#include "shell/FiguresCtrl.h"
#include "shell/HelpCtrl.h"
#include "shell/MyAdMob.h"
#include "shell/RecallCtrl.h"
#include "shell/ShellSettings.h"

namespace bingo {

/// The menu controller: shows exactly one of the four screens (menu, play, help, credit),
/// owns the handlers of the buttons that move between them, keeps the banner off the play
/// screen only, stops automatic play on every move, offers an interstitial on the way out of
/// the play and credit screens, and fills and serves the credit screen. Attach it to an
/// element that stays shown (the screens' common parent) so that it ticks on every screen.
class MainCtrl : public ScreenObject {
public:
    static constexpr int32_t kPackages = 5;
    /// Hands since the last interstitial from which leaving the play screen offers one.
    static constexpr int32_t kHandsBeforeExitAdvert = 4;
    /// Seconds since the last interstitial after which leaving the credit screen offers one.
    static constexpr float kSecondsBeforeExitAdvert = 18.0f;
    static constexpr float kCreditRefreshSeconds = 1.0f;
    static constexpr const char* kNoVideoCaption =
        "NO VIDEO\nAVAILABLE|NENHUM VÍDEO\nDISPONÍVEL|NO HAY VÍDEO\nDISPONIBLE";

    /// webOpener and log are not owned and must outlive the controller; either may be null.
    explicit MainCtrl(ShellSettings settings = {}, WebOpener* webOpener = nullptr,
                      DebugLog* log = nullptr);

    // --- layout references
    AudioCtrl* audioCtrl = nullptr;
    Element* screenMenu = nullptr;
    Element* screenMainGame = nullptr;
    Element* screenHelp = nullptr;
    Element* screenMoreCredit = nullptr;
    HelpCtrl* help = nullptr;
    MyAdMob* admob = nullptr;
    GameCtrl* gameCtrl = nullptr;
    /// The play controller's game object, shared; initialised on first use here too.
    Slot* slot = nullptr;
    /// The language of the credit screen's captions.
    Language language;
    Element* btFreeText = nullptr;
    Element* btFreeObj = nullptr;  // carries the button part
    Element* btVideoText = nullptr;
    Element* btVideoObj = nullptr;  // carries the button part
    Element* txtCred = nullptr;
    std::array<Element*, kPackages> btBuyText{};

    // The player's own screens and controls; each may be unset.
    Element* screenFigures = nullptr;
    Element* screenRecall = nullptr;
    Element* screenAutoStops = nullptr;
    FiguresCtrl* figures = nullptr;
    RecallCtrl* recall = nullptr;
    AutoStopCtrl* autoStops = nullptr;
    SoundLevel* sound = nullptr;
    /// Calm mode and the captions; may be unset.
    AccessChoices* access = nullptr;
    /// The language the player picks, over the device's; and where the pick is remembered.
    ChosenLanguage* chosenLanguage = nullptr;
    ChoiceMemory* choices = nullptr;
    /// Told after the player picked a language, to translate every shown text again.
    std::function<void()> onLanguageChanged;
    /// The lamps of the English, Portuguese and Spanish buttons: the language in force is lit.
    std::array<Element*, 3> languageLamps{};

    bool helpFromMainMenu = false;
    /// The stop rules' panel was opened from the help screen (else from the menu).
    bool autoStopsFromHelp = false;
    float lastUpdateTime = 0.0f;

    ShellSettings settings;

    /// Opens the application on the menu, banner requested, without a click sound.
    void OnCreate() override;
    /// Refreshes the credit screen about once a second while it is shown.
    void Tick(float dt) override;
    double ChangesIn() const override;

    // --- navigation
    void OnClickMainMenu(bool sound);
    /// Leaves the play screen; refused while it is busy.
    void OnClickMainMenuFromGame();
    void OnClickMainMenuFromCredit();
    void OnClickMainGame();
    /// The menu's help button (true) always works; the play screen's (false) is refused
    /// while the play screen is busy.
    void OnClickHelp(bool fromMainMenu);
    /// Leaves the help screen for the screen it was opened from.
    void OnClickHelpNextPage();
    void OnClickMoreGames();
    void OnClickFacebook();

    // --- the player's own controls and records
    /// Sound on or off, from the menu or the play screen.
    void OnClickSound();
    /// The menu's switches of calm mode and of the captions.
    void OnClickCalm();
    void OnClickCaptions();
    void OnClickVolume(bool up);
    /// Shows every text in language id (0 English, 1 Portuguese, 2 Spanish) and remembers it.
    void OnClickLanguage(int32_t id);
    /// Lights the lamp of the language in force.
    void ShowLanguage();
    void OnClickFigures();
    void OnClickRecall();
    /// The stop rules of automatic play, from the menu (true) or the help screen (false).
    void OnClickAutoStops(bool fromMainMenu);
    /// Leaves the stop rules for the screen they were opened from.
    void OnClickAutoStopsBack();

    // --- credit screen
    void OnClickMoreCredit();
    /// Rewrites the balance and the offer captions and enables the offers that apply;
    /// firstTime also rewrites the five package captions.
    void UpdateCreditButtons(bool firstTime);
    void OnFreeCredits();
    void OnVideoReward();
    /// Only logs the press: no purchase is made.
    void OnBuyCredit(int32_t id);

    /// "00m05s", "01m05s", "59m59s", "1h00m00s" for a wait of w seconds.
    static std::string CountdownText(int64_t w);

    void RemapReferences(const CloneMap& map) override;

private:
    /// The shared game object, initialised first when neither screen has done so yet.
    Slot& Game();
    bool PlayScreenBusy() const;
    void PlayButtonSound();
    void StopAuto();
    void ShowBanner();
    void HideBanner();
    /// Shows shown and hides the other three screen roots.
    void ShowScreen(const Element* shown);
    /// The steps of entering the play screen after the button sound.
    void EnterMainGame();
    static void SetOffer(Element* caption, Element* button, const std::string& text, bool enabled);

    WebOpener* webOpener_;
    DebugLog* log_;
};

}  // namespace bingo
