/*
 * Turns button presses into screen changes and keeps the credit screen's offers up to date. A
 * typical handler plays the click, asks for or hides the banner, shows one screen root through
 * ShowScreen and then stops automatic play. Opening the credit screen fills it through
 * UpdateCreditButtons, and Tick repeats that while the screen is shown. The offer handlers test
 * their conditions again when pressed, because the captions may be older than the balance. Code
 * that needs the game object checks slot first and then goes through Game, which initialises it.
 */
#include "shell/MainCtrl.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "model/SlotConf.h"
#include "play/Lamp.h"
#include "play/Language.h"
#include "play/TextLang.h"

namespace bingo {
namespace {

// The caption builders return all three languages in one string, split by "|" in the order of the
// language ids: English, Portuguese, Spanish. TranslateText gets the whole string and the id, so
// the order must stay the same in each builder.
std::string ThresholdCaption() {
    const std::string m = std::to_string(SlotConf::minCreditToFreeAdd);
    return "ONLY WHEN LESS\nTHAN " + m + "|SOMENTE QUANDO\nMENOR QUE " + m +
           "|SOLO CUANDO\nMENOS QUE " + m;
}

std::string FreeCaption() {
    const std::string f = std::to_string(SlotConf::freeCreditToAdd);
    return "TAKE " + f + "\nFREE CREDITS" + "|PEGUE " + f + "\nCRÉDITOS GRÁTIS" + "|TOMAR " + f +
           "\nCRÉDITOS GRATIS";
}

std::string WaitCaption(const std::string& t) {
    return "PLEASE, WAIT\n" + t + "|POR FAVOR, AGUARDE\n" + t + "|POR FAVOR, ESPERE\n" + t;
}

std::string VideoCaption() {
    const std::string r = std::to_string(SlotConf::rewardCreditToAdd);
    return "WATCH A VIDEO FOR\n" + r + " FREE CREDITS" + "|ASSISTA UM VÍDEO PARA\n" + r +
           " CRÉDITOS GRÁTIS" + "|VER UN VIDEO PARA\n" + r + " CRÉDITOS GRATIS";
}

std::string BuyCaption(int32_t b) {
    const std::string n = std::to_string(b);
    return "BUY " + n + "\nCREDITS" + "|COMPRE " + n + "\nCRÉDITOS" + "|COMPRAR " + n +
           "\nCRÉDITOS";
}

// Writing only on a difference leaves the element untouched when the one-second refresh brings the
// same text again.
void SetText(Element* element, std::string value) {
    if (element != nullptr && element->text && element->text->text != value) {
        element->text->text = std::move(value);
    }
}

// The balance compared in 64 bits, so a negative balance counts as below the threshold.
bool BelowThreshold(int32_t credit) {
    return static_cast<int64_t>(credit) < static_cast<int64_t>(SlotConf::minCreditToFreeAdd);
}

}  // namespace

MainCtrl::MainCtrl(ShellSettings settings, WebOpener* webOpener, DebugLog* log)
    : settings(std::move(settings)), webOpener_(webOpener), log_(log) {}

void MainCtrl::OnCreate() {
    ShowLanguage();
    OnClickMainMenu(false);
}

void MainCtrl::Tick(float dt) {
    if (screenMoreCredit == nullptr || !screenMoreCredit->IsShown()) {
        return;
    }
    lastUpdateTime += dt;
    // The timer is not reset here but in UpdateCreditButtons, so opening the screen also starts a
    // new full second.
    if (lastUpdateTime > kCreditRefreshSeconds) {
        UpdateCreditButtons(false);
    }
}

double MainCtrl::ChangesIn() const {
    if (screenMoreCredit == nullptr || !screenMoreCredit->IsShown()) {
        return kNever;
    }
    // With 0.4 seconds gone since the last refresh this gives about 0.6; an overdue refresh gives
    // 0 rather than a negative time.
    return std::max(0.0, static_cast<double>(kCreditRefreshSeconds - lastUpdateTime));
}

// ---- navigation

void MainCtrl::OnClickMainMenu(bool sound) {
    if (sound) {
        PlayButtonSound();
    }
    ShowBanner();
    ShowScreen(screenMenu);
    StopAuto();
}

void MainCtrl::OnClickMainMenuFromGame() {
    // Tested before anything else, so a refused press makes no sound, shows no advert and leaves
    // automatic play running.
    if (PlayScreenBusy()) {
        return;
    }
    // Three hands since the last interstitial leave without an advert; the fourth brings one.
    if (admob != nullptr && admob->handsPlayedSinceInterstitial >= kHandsBeforeExitAdvert) {
        admob->ShowInterstitial();
    }
    OnClickMainMenu(true);
}

void MainCtrl::OnClickMainMenuFromCredit() {
    if (admob != nullptr && admob->LastInterstitialTime() > kSecondsBeforeExitAdvert) {
        admob->ShowInterstitial();
    }
    OnClickMainMenu(true);
}

void MainCtrl::OnClickMainGame() {
    PlayButtonSound();
    EnterMainGame();
}

void MainCtrl::OnClickHelp(bool fromMainMenu) {
    if (!fromMainMenu && PlayScreenBusy()) {
        return;
    }
    PlayButtonSound();
    ShowBanner();
    // Remembered for OnClickHelpNextPage, which has no other way to know where to return.
    helpFromMainMenu = fromMainMenu;
    if (help != nullptr) {
        help->UpdatePrizeValues();  // the bet can only have changed on the play screen
    }
    ShowScreen(screenHelp);
    StopAuto();
}

// The caller must have checked that slot is set: it is dereferenced here without a test.
Slot& MainCtrl::Game() {
    if (gameCtrl != nullptr && slot == &gameCtrl->slot) {
        return gameCtrl->GetSlot();  // the remembered bet comes with it
    }
    slot->tryInit();
    return *slot;
}

void MainCtrl::OnClickHelpNextPage() {
    PlayButtonSound();
    if (helpFromMainMenu) {
        // The click has already sounded above, so the menu is opened without a second one.
        OnClickMainMenu(false);
    } else {
        EnterMainGame();
    }
}

void MainCtrl::OnClickMoreGames() {
    PlayButtonSound();
    if (webOpener_ != nullptr) {
        webOpener_->Open(settings.moreGamesUrl);
    }
}

void MainCtrl::OnClickFacebook() {
    PlayButtonSound();
    if (webOpener_ != nullptr) {
        webOpener_->Open(settings.facebookUrl);
    }
}

// ---- the player's own controls and records

void MainCtrl::OnClickSound() {
    // The click comes before the toggle, so it is played under the mute state that held until now.
    PlayButtonSound();
    if (sound != nullptr) {
        sound->ToggleMute();
    }
}

void MainCtrl::OnClickCalm() {
    PlayButtonSound();
    if (access != nullptr) {
        access->ToggleCalm();
    }
}

void MainCtrl::OnClickCaptions() {
    if (access != nullptr) {
        access->ToggleCaptions();
    }
    PlayButtonSound();  // after the change, so the click is captioned once captions are on
}

void MainCtrl::OnClickVolume(bool up) {
    if (sound != nullptr) {
        sound->StepVolume(up ? SoundLevel::kVolumeStep : -SoundLevel::kVolumeStep);
    }
    PlayButtonSound();  // after the change, so the click is heard at the new volume
}

void MainCtrl::OnClickLanguage(int32_t id) {
    PlayButtonSound();
    if (chosenLanguage == nullptr) {
        return;
    }
    static constexpr std::array<const char*, 3> kCodes{"en", "pt", "es"};
    // The clamp keeps the index inside kCodes: an id of 7 picks "es" and -1 picks "en". The same
    // clamped number is saved below, so the choice and its record agree.
    chosenLanguage->Choose(kCodes[static_cast<size_t>(std::clamp(id, 0, 2))]);
    if (choices != nullptr) {
        choices->choices.language = std::clamp(id, 0, 2);
        choices->Save();
    }
    // Called once the choice is made and saved, so that whoever translates the texts again already
    // finds the new language in force. The lamps follow last.
    if (onLanguageChanged) {
        onLanguageChanged();
    }
    ShowLanguage();
}

void MainCtrl::ShowLanguage() {
    const int32_t id = language.GetLanguageId();
    for (size_t k = 0; k < languageLamps.size(); ++k) {
        Lamp::Set(languageLamps[k], static_cast<int32_t>(k) == id);
    }
}

void MainCtrl::OnClickFigures() {
    PlayButtonSound();
    if (figures != nullptr) {
        figures->Dismiss();
        figures->Show();
    }
    ShowScreen(screenFigures);
    StopAuto();
}

void MainCtrl::OnClickRecall() {
    PlayButtonSound();
    if (recall != nullptr) {
        recall->Enter();
    }
    ShowScreen(screenRecall);
    StopAuto();
}

void MainCtrl::OnClickAutoStops(bool fromMainMenu) {
    PlayButtonSound();
    // Stored the other way round from the argument: true here means that the way back leads to the
    // help screen.
    autoStopsFromHelp = !fromMainMenu;
    if (autoStops != nullptr) {
        autoStops->Show();
    }
    ShowScreen(screenAutoStops);
    StopAuto();
}

void MainCtrl::OnClickAutoStopsBack() {
    if (!autoStopsFromHelp) {
        // OnClickMainMenu plays the click itself, hence the return before the sound below.
        OnClickMainMenu(true);
        return;
    }
    PlayButtonSound();
    ShowScreen(screenHelp);  // the help screen still knows where it was opened from
}

// ---- credit screen

void MainCtrl::OnClickMoreCredit() {
    // Filled before it is shown, so the screen never appears with an old balance or old offers.
    UpdateCreditButtons(true);
    PlayButtonSound();
    ShowBanner();
    ShowScreen(screenMoreCredit);
    StopAuto();
}

void MainCtrl::UpdateCreditButtons(bool firstTime) {
    if (slot == nullptr) {
        return;
    }
    Slot& game = Game();
    lastUpdateTime = 0.0f;
    const int32_t credit = game.data.credit;
    SetText(txtCred, std::to_string(credit));

    const std::string threshold = ThresholdCaption();
    const int32_t id = language.GetLanguageId();
    const int64_t wait = game.FreeCreditWait();
    const bool below = BelowThreshold(credit);

    // The balance is tested before the wait: a player at or above the threshold sees the threshold
    // caption even when no wait is left. Below it, a wait of 65 seconds shows "01m05s" on a
    // disabled button, and a wait of 0 enables the offer.
    if (!below) {
        SetOffer(btFreeText, btFreeObj, TextLang::TranslateText(threshold, id), false);
    } else if (wait <= 0) {
        SetOffer(btFreeText, btFreeObj, TextLang::TranslateText(FreeCaption(), id), true);
    } else {
        SetOffer(btFreeText, btFreeObj,
                 TextLang::TranslateText(WaitCaption(CountdownText(wait)), id), false);
    }

    if (!below) {
        SetOffer(btVideoText, btVideoObj, TextLang::TranslateText(threshold, id), false);
    } else if (admob != nullptr && admob->HasVideoReward()) {
        SetOffer(btVideoText, btVideoObj, TextLang::TranslateText(VideoCaption(), id), true);
    } else {
        SetOffer(btVideoText, btVideoObj, TextLang::TranslateText(kNoVideoCaption, id), false);
    }

    // These captions depend only on constants and the language, not on the balance or the clock,
    // so writing them as the screen opens is enough.
    if (firstTime) {
        for (size_t i = 0; i < btBuyText.size(); ++i) {
            SetText(btBuyText[i], TextLang::TranslateText(BuyCaption(SlotConf::buyCred[i]), id));
        }
    }
}

void MainCtrl::OnFreeCredits() {
    PlayButtonSound();
    if (slot == nullptr) {
        return;
    }
    // Balance and wait are read afresh, since the button may still be enabled from a refresh up to
    // about a second ago. The new balance appears with the next refresh.
    Slot& game = Game();
    if (!BelowThreshold(game.data.credit)) {
        return;
    }
    if (game.FreeCreditWait() <= 0) {
        game.AddFreeCredit();
    }
}

void MainCtrl::OnVideoReward() {
    PlayButtonSound();
    if (slot == nullptr || admob == nullptr) {
        return;
    }
    if (!BelowThreshold(Game().data.credit)) {
        return;
    }
    // The video that enabled the button may be gone by the time of the press; then a new one is
    // requested instead.
    if (admob->HasVideoReward()) {
        admob->ShowVideoReward();
    } else {
        admob->RequestReward();
    }
}

void MainCtrl::OnBuyCredit(int32_t id) {
    PlayButtonSound();
    if (log_ != nullptr) {
        log_->Write("Buy " + std::to_string(id));
    }
}

// For 3725 seconds the hours are 3725 / 3600 = 1, the rest is 125, which gives 2 minutes and 5
// seconds: "1h02m05s". Below 3600 the hours are left out. UpdateCreditButtons passes only waits
// above 0.
std::string MainCtrl::CountdownText(int64_t w) {
    char buffer[48];
    const long long minutes = static_cast<long long>((w % 3600) / 60);
    const long long seconds = static_cast<long long>(w % 60);
    if (w >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%lldh%02lldm%02llds",
                      static_cast<long long>(w / 3600), minutes, seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lldm%02llds", minutes, seconds);
    }
    return buffer;
}

void MainCtrl::RemapReferences(const CloneMap& map) {
    // An element reference added to the class must also be added here or in the loops below, or a
    // cloned controller would keep pointing at the original's element.
    for (Element** ref : {&screenMenu, &screenMainGame, &screenHelp, &screenMoreCredit,
                          &screenFigures, &screenRecall, &screenAutoStops, &btFreeText, &btFreeObj,
                          &btVideoText, &btVideoObj, &txtCred}) {
        map.Remap(*ref);
    }
    for (Element*& text : btBuyText) {
        map.Remap(text);
    }
    for (Element*& lamp : languageLamps) {
        map.Remap(lamp);
    }
}

// ---- helpers

bool MainCtrl::PlayScreenBusy() const {
    return gameCtrl != nullptr && !gameCtrl->CanButtonExit();
}

void MainCtrl::PlayButtonSound() {
    if (audioCtrl != nullptr) {
        audioCtrl->PlayButton();
    }
}

void MainCtrl::StopAuto() {
    // ChangeAuto is reached only while automatic play is on, so the handlers can call this on each
    // move without checking first.
    if (gameCtrl != nullptr && gameCtrl->autoGame) {
        gameCtrl->ChangeAuto(false);
    }
}

void MainCtrl::ShowBanner() {
    if (admob != nullptr) {
        admob->ShowBanner();
    }
}

void MainCtrl::HideBanner() {
    if (admob != nullptr) {
        admob->HideBanner();
    }
}

// Unset roots are skipped. If the wanted screen itself is unset, no root matches and all the
// others are hidden.
void MainCtrl::ShowScreen(const Element* shown) {
    for (Element* root : {screenMenu, screenMainGame, screenHelp, screenMoreCredit, screenFigures,
                          screenRecall, screenAutoStops}) {
        if (root != nullptr) {
            root->SetShown(root == shown);
        }
    }
}

// Plays no sound, because both callers have played the click already.
void MainCtrl::EnterMainGame() {
    HideBanner();
    ShowScreen(screenMainGame);
    StopAuto();
}

// Caption and button are handled separately, so either may be unset without holding back the
// other.
void MainCtrl::SetOffer(Element* caption, Element* button, const std::string& text, bool enabled) {
    SetText(caption, text);
    // The runtime draws a button that cannot be pressed dimmed.
    if (button != nullptr && button->button) {
        button->button->pressable = enabled;
    }
}

}  // namespace bingo
