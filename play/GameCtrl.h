#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/SimulationRun.h"
#include "model/Slot.h"
#include "platform/Services.h"
#include "play/AdvertGate.h"
#include "play/AudioCtrl.h"
#include "play/AutoStop.h"
#include "play/BigDisplayCtrl.h"
#include "play/BingoBall.h"
#include "play/BingoCard.h"
#include "play/BingoTrack.h"
#include "play/Celebration.h"
#include "play/ChoiceMemory.h"
#include "play/HandRecorder.h"
#include "play/HandShow.h"
#include "play/Language.h"
#include "play/MiniCtrl.h"
#include "play/Notice.h"
#include "play/PlayButtons.h"
#include "play/ResourcesCtrl.h"
#include "play/WinShow.h"
#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "runtime/Sequence.h"
#include "runtime/SpriteCatalog.h"
#include "runtime/Vector.h"

namespace bingo {

/// The play screen's controller. It owns the game object and the sprite catalogue, finds its
/// views at set-up and turns the player's presses into game actions; its hand show drops
/// each hand the model has decided and counts the winnings into the credit counter, and
/// decides what a press may do meanwhile. All runs on the main thread. Not meant to be
/// cloned: the screen holds one.
class GameCtrl : public ScreenObject {
public:
    static constexpr int32_t kBallViews = 45;
    static constexpr int32_t kTrackedBalls = 40;
    static constexpr int32_t kTracks = 4;
    static constexpr int32_t kCards = 4;
    static constexpr int32_t kButtons = kPlayButtonCount;
    static constexpr int32_t kCaptions = 5;
    static constexpr int32_t kCounters = 6;
    static constexpr int32_t kSpeedSteps = 21;
    static constexpr int32_t kSpeedStart = 10;
    /// The speed indicator moves from x -kSpeedKnobRange (slowest) to 0 (fastest).
    static constexpr float kSpeedKnobRange = 132.0f;
    /// The colours of the AUTO and MANUAL label.
    static constexpr Color kAutoOnColor{1.0f, 0.7f, 0.0f, 1.0f};
    static constexpr Color kAutoOffColor{1.0f, 1.0f, 0.0f, 1.0f};
    /// Automatic play's extra-ball limit when no help screen is attached.
    static constexpr int32_t kExtraAutoDefault = 30;

    /// [step][0] seconds between two balls, [step][1] ball speed in layout units per second.
    static constexpr std::array<std::array<float, 2>, kSpeedSteps> kSpeedList = {{
        {1.3f, 440.0f},   {1.0f, 550.0f},   {0.8f, 650.0f},    {0.65f, 750.0f},   {0.55f, 850.0f},
        {0.47f, 940.0f},  {0.4f, 1020.0f},  {0.35f, 1150.0f},  {0.3f, 1300.0f},   {0.25f, 1500.0f},
        {0.2f, 1700.0f},  {0.17f, 1900.0f}, {0.15f, 2100.0f},  {0.13f, 2400.0f},  {0.115f, 2700.0f},
        {0.1f, 3100.0f},  {0.09f, 3500.0f}, {0.075f, 4000.0f}, {0.067f, 4600.0f}, {0.052f, 5200.0f},
        {0.04f, 6000.0f},
    }};

    // Button captions: English, Portuguese and Spanish pieces.
    static constexpr const char* kCaptionBet = "BET|APOSTA|APUESTA";
    static constexpr const char* kCaptionCards = "OPEN\nCARDS|ABRIR\nCARTELAS|ABRIR\nCARTON";
    static constexpr const char* kCaptionCardNumbers =
        "CARD\nNUMBERS|MUDAR\nNÚMEROS|CAMBIAR\nNÚMEROS";
    static constexpr const char* kCaptionTurbo = "TURBO|TURBO|TURBO";
    static constexpr const char* kCaptionBuyExtra = "BUY\nEXTRA|BOLA\nEXTRA|EXTRA";
    static constexpr const char* kCaptionScratch = "SCRATCH|FILAR|ARAÑAR";
    static constexpr const char* kCaptionPlay = "PLAY|JOGAR|JUGAR";
    static constexpr const char* kCaptionCancel = "CANCEL|CANCELAR|CANCELAR";
    static constexpr const char* kCaptionPause = "PAUSE|PAUSA|PAUSA";
    static constexpr const char* kCaptionDrop = "DROP|BOLA|BOLA";
    /// Button 3 in the extra phase when the next ball costs nothing.
    static constexpr const char* kCaptionFreeBall = "FREE\nBALL|BOLA\nGRÁTIS|BOLA\nGRATIS";

    /// The game object is built on services (not owned); sprites (not owned) fills the
    /// sprite catalogue at set-up and must outlive the controller.
    GameCtrl(const Services& services, SpriteCatalog& sprites);

    // --- layout references
    AudioCtrl* audioCtrl = nullptr;
    Element* ballHolder = nullptr;     // child 0 is the template ball
    Element* cardHolder = nullptr;     // children 0 to 3 are the card views
    Element* displayHolder = nullptr;  // children 0 to 5 are the counters
    Element* buttonsHolder = nullptr;  // children 0 to 6 are the buttons
    Element* jackpotWin = nullptr;
    Element* speed = nullptr;
    BigDisplayCtrl* bigDisplay = nullptr;
    /// The help screen's automatic extra-ball limit (30 to 40); unset reads as 30.
    const int32_t* extraAuto = nullptr;
    MiniCtrl* miniCtrl = nullptr;
    /// The advert manager; unset, no interstitial is ever due.
    AdvertGate* admob = nullptr;
    Element* simulator = nullptr;  // shown: the play command starts the simulation run
    Element* txtAutoGame = nullptr;
    Element* freeExtra = nullptr;
    Element* extraBlue = nullptr;
    Element* objHeart = nullptr;
    /// Countdown digits; its parent's parent is the countdown panel.
    Element* adCounter = nullptr;
    /// Shown when a hand or an extra ball is refused for lack of credit; may be unset.
    Notice* noCredit = nullptr;
    /// Shown while the thirty-ball drop is paused; may be unset.
    Element* pausedMark = nullptr;
    /// Asks for the scratch while an extra ball waits under its cover; may be unset.
    Element* scratchPrompt = nullptr;
    /// The celebration's counter of the jackpot counted in so far; may be unset.
    Element* jackpotAmount = nullptr;
    /// The banner of a hand that pays, shown while its prize is counted in; may be unset.
    WinShow* winShow = nullptr;
    /// Where the bet, the open cards and the speed are remembered; unset: nowhere.
    ChoiceMemory* choices = nullptr;

    // --- views and state
    /// View k shows the ball drawn in place k + 1 of the hand; views 0 to 39 run on tracks.
    std::array<BingoBall*, kBallViews> ball{};
    // What the hand show is doing, for those who read it; only the show writes them, and the
    // commands decide from its phase.
    bool ballDropping = false;
    bool soundPlaying = false;
    bool prizePaying = false;
    bool jackpotPaying = false;
    /// The last drop was an extra ball (until the next hand starts).
    bool ballDroppingExtra = false;
    bool pauseDrop = false;
    bool pauseDropOne = false;
    std::array<BingoTrack, kTracks> bingoTrack{};
    Slot slot;
    // The six counters.
    Element* credit = nullptr;
    Element* bet = nullptr;
    Element* prize = nullptr;
    Element* jackpot = nullptr;
    Element* ballCount = nullptr;
    Element* goodTotal = nullptr;
    std::array<Element*, kButtons> buttonList{};
    std::array<Element*, kCaptions> buttonText{};
    Vec3 ballRestPos{1200.0f, 340.0f, 0.0f};
    float pauseDropLastTime = 0.0f;
    ResourcesCtrl resources;
    std::array<BingoCard*, kCards> bingoCards{};
    int32_t speedValue = 0;
    bool autoGame = false;
    float autoTime = 0.0f;
    /// Scratch step of the newest extra ball: -1 none, else 0 to 6.
    int32_t scretchBall = -1;
    /// The prize count-up pays the rest at its next step.
    bool fastPay = false;
    /// Patterns whose sounds have played in this hand.
    uint32_t sndMaskMaskId = 0;
    float heartTime = 0.0f;
    int32_t heartFrame = 0;
    std::array<std::array<float, 2>, kSpeedSteps> speedList = kSpeedList;
    /// The advert countdown runs.
    bool adWaitOn = false;
    float adWaitTime = 0.9f;

    /// Calm mode: the celebrations' calm style (no shake, no coins, a steady banner), and
    /// nothing on the play screen blinking faster than once a second (the cards' near-wins and
    /// the pattern panel glow steadily). The balls still roll.
    void SetCalm(bool on);
    bool Calm() const { return calm_; }

    /// The drop, the payouts and the advert countdown, and what a press may do meanwhile.
    HandShow show{*this};
    /// The language of the captions and the jackpot's decimal mark.
    Language language;
    /// How lively the win banner and the jackpot's celebration move: the one switch for a
    /// calm look.
    CelebrationStyle celebration = CelebrationStyle::Lively();
    /// Notes every hand the player plays, for the recall and the figures.
    HandRecorder recorder;
    /// When automatic play stops by itself; every rule off at the start.
    AutoStop autoStop;

    /// The in-game simulation run's state and its sequence (a second play press during a
    /// run does nothing, so two runs never step the same game object).
    SimulationRun simulation;
    SequenceHandle simulatorSequence;
    bool SimulatorRunning() const;

    // --- set-up, counters and buttons
    void OnCreate() override;
    /// A copy's show serves the copy.
    void RemapReferences(const CloneMap& map) override;
    void GetBalls();
    void GetDisplay();
    void GetButtons();
    void GetCards();
    /// The model's credit and a prize of 0.
    void UpdateDisplay();
    void UpdateDisplay(int32_t credVal, uint32_t prizeVal);
    /// Writes value (hundredths) into the jackpot counter.
    void jackpotText(int32_t value);
    /// The jackpot counter's text for value in language id: "12,345.67", "4,000,00".
    static std::string JackpotString(int32_t value, int32_t languageId);
    void UpdateJackOpen();
    /// Captions, fonts, enabled state and caption width of the bet, cards, card numbers,
    /// extra and play buttons; and the prompts.
    void UpdateButtons();
    /// The paused mark while the thirty-ball drop is paused, the scratch prompt while an extra
    /// ball waits under its cover.
    void ShowPrompts();
    /// An extra ball waits under its scratch cover for the player (automatic play never
    /// scratches).
    bool WaitsForScratch() const { return scretchBall >= 0; }
    /// The prize kinds the hand just closed paid on its open cards (bit k for kind k).
    uint32_t PaidKinds() const;
    /// Puts the win banner away.
    void EndWinShow();
    /// Dims what belonged to the offer of a hand that is over (the win amounts on the cards,
    /// the one-ball-to-go counter, the extra-balls marker), or brings it back for a new hand.
    void DimOffer(bool dimmed);
    /// Whether a press of the button would do anything now. A button the controller keeps
    /// pressable may still refuse a press (during the advert countdown, while pattern sounds
    /// play): the layout draws such a button as disabled.
    bool WouldAct(PlayButton which) const;
    void ResetCards();
    /// The game object, initialised on first use with the remembered bet and open cards.
    Slot& GetSlot();
    /// Closes a hand left open in the extra phase, as the play button would, and notes it:
    /// the prize paid, or nothing when no hand was open.
    std::optional<uint32_t> CloseOpenHand();
    /// Rewrites the captions and the jackpot after a change of language.
    void RefreshTexts();
    /// False while an advert countdown, a drop or a prize count-up runs.
    bool CanButtonExit() const { return show.CanLeave(); }
    void ChangeAuto(bool on);
    void StopAutoGame();
    /// Speed step sp (above 20 wraps to 0) and the indicator's place.
    void SetSpeed(int32_t sp);
    /// Shows the heart for a top near-win in the extra phase; hides it, silenced, outside.
    void CheckHeart();
    void CreateTrack();

    // --- commands and automatic play
    void OnClickPlay(bool byUser);
    void OnClickExtra(bool byUser);
    void OnClickBet();
    void OnClickCards();
    void OnClickCardNumber();
    void OnClickSpeed();
    void OnClickAuto();
    /// Automatic play's step for a frame of dt seconds.
    void TryAutoGame(float dt);
    /// Heart, pause timer and automatic play.
    void Tick(float dt) override;
    /// Automatic play counts every frame; otherwise the heart's next beat, while it shows.
    double ChangesIn() const override;

    // --- ball drop (the hand show runs it)
    void StartDrop30(bool turbo) { show.ShowHand(turbo); }
    void StartDropExtra() { show.ShowExtraBall(); }
    void UpdateBallNumbers(int32_t begin, bool rePos);
    void OnDropEnd() { show.OnDropEnd(); }

    // --- payouts
    /// The count-up of the prize the game object has just paid.
    void StartAnimePay() { show.ShowPayout(); }
    void StopCardAnimation();

    // --- simulation run
    Sequence simulatorRun();
    std::string simulatorLine() const;

    // --- interstitial advert
    void IncriaseInterstitial();
    /// True when the press is used up by an interstitial countdown and no hand starts.
    bool CheckInterstitial();

private:
    friend class HandShow;  // the show draws on the controller's views and counters

    /// Starts a hand, unless the press goes to an advert countdown; the no-credit sound
    /// and notice when the game object refuses it.
    void StartHand(bool turbo);
    /// After the game object took a command: a hand that closed stops automatic play when a
    /// stop rule says so, and the label counts down.
    void AfterHand(const std::optional<HandRecord>& closed);
    /// Writes the bet, the open cards and the speed into the choices kept, and saves.
    void RememberChoices();
    /// The answer to a hand or an extra ball refused for lack of credit.
    void RefuseForCredit();
    /// The limit up to which automatic play buys extra balls.
    int32_t ExtraAuto() const { return extraAuto != nullptr ? *extraAuto : kExtraAutoDefault; }
    void PlayClip(AudioClip clip);
    void SetButton(PlayButton which, bool pressable);
    void SetCaption(PlayButton which, const char* caption, float fontSize);
    static void SetCounter(Element* counter, int64_t value);
    static void SetCounterText(Element* counter, const std::string& value);
    Element* AdPanel() const;

    SpriteCatalog* sprites_ = nullptr;
    Clock* clock_ = nullptr;
    /// The game object took up a hand that the screen shows at rest when it is set up.
    bool showResumed_ = false;
    bool calm_ = false;
};

}  // namespace bingo
