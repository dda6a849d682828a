/*
 * Builds the whole game under one Stage and routes input to it: the adverts, the holder with the
 * seven screens, and the callbacks that join them. The order of the wiring matters, since later
 * builders take controllers made by earlier ones and ConnectAccess wraps a callback set by
 * ConnectPlayerRecords. At run time keys arrive through OnKey and scripted steps through Do, and
 * many of them end as a click on an element that Button looks up. ShownScreen names the current
 * screen, and key routing, paging and going back depend on those names. Language, sound, access,
 * figures and recall live in the scene and are shared by pointer, so it must outlive their users.
 */
#include "app/game/GameScene.h"

#include <array>
#include <ostream>
#include <string>
#include <utility>

#include "app/game/PressPlayer.h"
#include "app/game/QuitSignalWatch.h"
#include "model/SlotState.h"
#include "platform/QuitSignals.h"
#include "play/TextLang.h"

namespace bingo {

namespace {

constexpr float kScreenWidth = 1920.0f;
constexpr float kScreenHeight = 1080.0f;
// The three parts stand in the same order as kLanguageCodes, so a language id picks the same
// language in both.
constexpr const char* kAdvertLabel = "ADVERT|PUBLICIDADE|PUBLICIDAD";
/// The codes of language ids 0, 1 and 2.
constexpr std::array<const char*, 3> kLanguageCodes{"en", "pt", "es"};

bool Shown(const Element* root) {
    return root != nullptr && root->IsShown();
}

bool Covering(const StandInAdOverlay& overlay) {
    return overlay.root != nullptr && overlay.root->IsShownInTree();
}

// A missing element or one without a text gives an empty string, so Report can print its line
// without checking its fields first.
std::string TextOf(const Element* element) {
    return element != nullptr && element->text ? element->text->text : std::string();
}

}  // namespace

// Works on a copy, so the caller's services keep their own language while the scene's parts see
// the one that can change during the run. The copy holds a pointer to language, which must live as
// long as the copy is used.
Services GameScene::WithLanguage(const Services& services, ChosenLanguage& language) {
    Services chosen = services;
    chosen.language = &language;
    return chosen;
}

// The callbacks made here capture this or pointers to screens, so the scene has to stay at its
// address for as long as the stage can call them.
GameScene::GameScene(Stage& stage, SpriteCatalog& sprites, AudioOutput& audio,
                     const Services& services, WebOpener* webOpener, const GameSettings& settings,
                     GameSceneOptions options)
    : stage_(stage),
      languages_(services.language),
      services_(WithLanguage(services, languages_)),
      choices_(services.store),
      figures_(services.store),
      recall_(options.recallPath.empty()
                  ? HandRecall()
                  : HandRecall::Open(options.recallPath, *services.log, &recallNotice_)) {
    // The language: this run's, then the player's own pick, then the setting, then the
    // device's.
    if (!options.language.empty()) {
        languages_.Choose(options.language);
    } else if (choices_.choices.language) {
        // The stored id is used as an unchecked index, so it must be 0, 1 or 2; an id of 1 gives
        // "pt".
        languages_.Choose(kLanguageCodes[static_cast<size_t>(*choices_.choices.language)]);
    } else if (!settings.language.empty()) {
        languages_.Choose(settings.language);
    }
    const Language language(&languages_);

    StandInAdSettings network;
    network.failLoads = settings.noAds;
    // The advert network gets the label and the language id as plain values of this moment, which
    // is why OnLanguageChanged has to hand it new ones.
    network.label = TextLang::TranslateText(kAdvertLabel, language.GetLanguageId());
    network.language = language.GetLanguageId();
    network.log = services.log;
    ads_ = std::make_unique<StandInAdNetwork>(stage, network, &sprites);
    // Before the screens, so that the adverts are ready when the menu asks for the banner.
    admob =
        &stage.Root().AddChild("admob").AddObject<MyAdMob>(*ads_, services_, settings.Adverts());

    Element& holder = stage.Root().AddChild("screens");
    holder.SetSize(kScreenWidth, kScreenHeight);
    screens = &holder;
    // First on the holder, so the layout and the stretch are in place before any screen sets
    // itself up; the family decides whether the stretch applies.
    families = &holder.AddObject<FamilyLayout>();
    ratio = &holder.AddObject<ScreenRatio>(*services.log, settings.Ratio());
    ratio->scaler = &stage.Scaler();
    families->scaler = &stage.Scaler();
    families->ratio = ratio;
    families->compact = &CompactTable();
    families->portrait = &PortraitTable();

    // The menu is built first because five of the later screens are given its controller, and the
    // play screen comes before the automatic-play one, which edits the rules kept in the game
    // controller. ConnectShellScreens needs parts of the menu, play and help screens as well as
    // admob, so it follows them.
    menu = BuildMenuScreen(holder, sprites, settings.Shell(), webOpener, services.log);
    PlayScreenOptions look;
    look.simulator = options.simulator;
    play = BuildPlayScreen(holder, sprites, audio, services_, look);
    help = BuildHelpScreen(holder, sprites, *menu.mainCtrl);
    credit = BuildCreditScreen(holder, sprites, *menu.mainCtrl);
    figures = BuildFiguresScreen(holder, sprites, *menu.mainCtrl, &figures_);
    recall = BuildRecallScreen(holder, sprites, *menu.mainCtrl, &recall_);
    autoStops = BuildAutoStopScreen(holder, sprites, *menu.mainCtrl, play.gameCtrl->autoStop.rules);
    ConnectShellScreens(*menu.mainCtrl, *help.helpCtrl, *play.root, *play.gameCtrl, *admob,
                        *play.audioCtrl);
    // Given the holder after the seven screens have been added below it, and before the callbacks
    // can bring a first press.
    TextLang::UseLanguage(holder, language);
    // The lambdas below copy this pointer. Capturing the local by reference would leave them with
    // a dead variable once the constructor has returned.
    MainCtrl* main = menu.mainCtrl;
    play.menuButton->button->onClick = [main] { main->OnClickMainMenuFromGame(); };
    play.helpButton->button->onClick = [main] { main->OnClickHelp(false); };
    play.soundButton->button->onClick = [main] { main->OnClickSound(); };
    Notice* noCredit = play.gameCtrl->noCredit;
    const GameCtrl* game = play.gameCtrl;
    play.moreCreditsButton->button->onClick = [main, noCredit, game] {
        if (!game->CanButtonExit()) {
            return;  // the play screen may not be left now, as its MENU says
        }
        noCredit->Hide();  // it would stand over the play screen on the way back
        main->OnClickMoreCredit();
    };
    ConnectPlayerRecords(audio);
    // A screen may come without a warning, hence the null test. The warning gets a question to
    // ask, not an answer, so it can follow a save that starts to fail or works again later.
    for (SaveWarning* warning : {play.saveWarning, menu.saveWarning}) {
        if (warning != nullptr) {
            warning->failing = [this] { return !SaveError().empty(); };
            warning->language = Language(&languages_);
        }
    }
    play.keys = settings.keys;
    // Has to follow ConnectPlayerRecords: it reads the restored mute and volume, and it wraps the
    // sound_.onChange that is set there.
    ConnectAccess(settings, options);

    announcer = &stage.Root().AddChild("announcer").AddObject<Announcer>();
    announcer->game = play.gameCtrl;
    announcer->language = language;
    announcer->shownScreen = [this] { return ShownScreen(); };

    stage.AddKeyListener([this](Key key) { OnKey(key); });
    // Nobody hears a minimised game.
    stage.AddHiddenListener([this](bool hidden) { sound_.SetHidden(hidden); });
    stage.Root().AddChild("quitWatch").AddObject<QuitSignalWatch>();
    if (!options.presses.empty()) {
        // Exists only in a run with scripted steps. The steps are moved out of options, which is
        // fine because nothing after this reads them; notes is a separate member and is not
        // touched by the move.
        stage.Root()
            .AddChild("pressScript")
            .AddObject<PressPlayer>(
                std::move(options.presses), [this](const PressStep& step) { return Do(step); },
                options.notes);
    }
}

// Hands the scene's stores to the game, the menu and the record screens, and brings back the sound
// as the player left it. The game records into the same recall_ and figures_ objects that the two
// screens were built with, so those screens show what the game has written.
void GameScene::ConnectPlayerRecords(AudioOutput& audio) {
    const Language language(&languages_);
    GameCtrl& game = Game();
    MainCtrl& main = Main();
    game.choices = &choices_;
    game.recorder.recall = &recall_;
    game.recorder.figures = &figures_;
    // The list holds the addresses of three pointer fields, so the assignment fills in the fields
    // themselves and not copies of them.
    for (AudioCtrl** user : {&figures.figuresCtrl->audioCtrl, &recall.recallCtrl->audioCtrl,
                             &autoStops.autoStopCtrl->audioCtrl}) {
        *user = play.audioCtrl;
    }
    figures.figuresCtrl->language = language;
    recall.recallCtrl->language = language;
    autoStops.autoStopCtrl->language = language;

    sound_.output = &audio;
    sound_.language = language;
    sound_.captions = {play.soundButton->Child(0), menu.btSound->Child(0)};
    sound_.volumeTexts = {menu.txtVolume};
    sound_.lamps = {play.soundLamp, menu.soundLamp};
    MyAdMob* adverts = admob;
    sound_.onMute = [adverts](bool muted) { adverts->SetMuted(muted); };
    // Copies both values back into the choices and saves them at once, so a change of sound does
    // not wait for the end of the program.
    sound_.onChange = [this] {
        choices_.choices.muted = sound_.Muted();
        choices_.choices.volume = sound_.Volume();
        choices_.Save();
    };
    // Called after the output, the texts, the lamps and the callbacks are in place, so that the
    // restored state can reach them. With nothing stored, the game starts unmuted at full volume.
    sound_.Restore(choices_.choices.muted.value_or(false),
                   choices_.choices.volume.value_or(SoundLevel::kVolumeMax));
    main.sound = &sound_;
    main.chosenLanguage = &languages_;
    main.choices = &choices_;
    main.onLanguageChanged = [this] { OnLanguageChanged(); };
}

// Joins the calm mode and the captions to their menu buttons, to the game and to the stored
// choices. It needs sound_ already restored, because the default of the captions depends on it.
void GameScene::ConnectAccess(const GameSettings& settings, const GameSceneOptions& options) {
    const Language language(&languages_);
    CaptionLine* captions = play.captions;
    captions->language = language;
    access_.language = language;
    access_.calmTexts = {menu.btCalm->Child(0)};
    access_.captionTexts = {menu.btCaptions->Child(0)};
    access_.calmLamps = {menu.calmLamp};
    access_.captionLamps = {menu.captionsLamp};
    GameCtrl* game = &Game();
    access_.onCalm = [game](bool on) { game->SetCalm(on); };
    access_.onCaptions = [captions](bool on) { captions->SetOn(on); };
    // What is saved are the picks, which go back into Restore at the next start as separate
    // arguments from the defaults. A default that comes from the system or the sound is thus not
    // handed over as the player's choice.
    access_.onChange = [this] {
        choices_.choices.calm = access_.CalmPick();
        choices_.choices.captions = access_.CaptionsPick();
        choices_.Save();
    };
    // The setting decides the defaults; without it calm follows the system and the captions
    // the sound.
    const bool silent = options.silent;
    // Three cases count as no sound: a run without sound, a mute, and a volume of 0. It is a
    // function so that it can be asked again after each change.
    const auto soundOff = [this, silent] {
        return silent || sound_.Muted() || sound_.Volume() == 0;
    };
    access_.Restore(choices_.choices.calm, choices_.choices.captions,
                    settings.calm.value_or(options.systemCalm),
                    settings.captions.value_or(soundOff()));
    // With a captions setting the default is fixed and the sound has no say in it. Without one,
    // the handler is replaced by one that first calls the old handler, which saves mute and
    // volume, and then renews the default. On a mute, for instance, the choice is saved and the
    // default of the captions becomes true. Assigning a new handler without keeping the old one
    // would lose the saving.
    if (!settings.captions) {
        auto remember = std::move(sound_.onChange);
        sound_.onChange = [this, remember = std::move(remember), soundOff] {
            if (remember) {
                remember();
            }
            access_.SetCaptionsDefault(soundOff());
        };
    }
    Main().access = &access_;
}

// Runs after the player has picked another language. The tree under the holder is translated
// first; then the objects that write texts of their own are asked to show them again. A new screen
// or object that composes its text needs its own call here.
void GameScene::OnLanguageChanged() {
    const Language language(&languages_);
    const int32_t id = language.GetLanguageId();
    TextLang::RetranslateAll(*screens);
    Game().RefreshTexts();
    // The credit captions only once the game object is there: making it here would draw its
    // cards earlier than the game would.
    if (Game().slot.initied) {
        Main().UpdateCreditButtons(true);
    }
    sound_.Show();
    access_.Show();
    play.captions->Retranslate();
    figures.figuresCtrl->Show();
    recall.recallCtrl->Show();
    autoStops.autoStopCtrl->Show();
    // The adverts are outside the holder and hold the label as finished text, so they get the new
    // id and a label translated for it.
    ads_->SetLanguage(id, TextLang::TranslateText(kAdvertLabel, id));
}

// The first shown root in this order wins, and before the main controller is created the answer is
// "none". OnKey, Button and FocusOfShownScreen compare against these exact words, so renaming one
// here means changing it there as well. The view refers to a literal and does not expire.
std::string_view GameScene::ShownScreen() const {
    if (!Main().IsCreated()) {
        return "none";
    }
    if (Shown(menu.root)) {
        return "menu";
    }
    if (Shown(play.root)) {
        return "play";
    }
    if (Shown(help.root)) {
        return "help";
    }
    if (Shown(credit.root)) {
        return "credit";
    }
    if (Shown(figures.root)) {
        return "figures";
    }
    if (Shown(recall.root)) {
        return "recall";
    }
    if (Shown(autoStops.root)) {
        return "auto";
    }
    return "none";
}

bool GameScene::AdvertCovers() const {
    return Covering(ads_->Interstitial()) || Covering(ads_->Rewarded());
}

// Finds the element for a press code, or null when the code is unknown or has no button on the
// current screen. The number ranges are tested before the single codes, so the ranges and the
// codes in the switch must not overlap.
Element* GameScene::Button(int32_t target) const {
    if (target >= 0 && target < GameCtrl::kButtons) {
        return play.buttons[static_cast<size_t>(target)];
    }
    // The distance from the first code is the index of the package: kPressCreditBuy + 2 is
    // btBuy[2].
    if (target >= kPressCreditBuy && target < kPressCreditBuy + MainCtrl::kPackages) {
        return credit.btBuy[static_cast<size_t>(target - kPressCreditBuy)];
    }
    // Each row takes two codes, down and then up. An offset of 5 gives row 5 / 2 = 2 and the
    // remainder 1, so it is the up button of row 2; an offset of 4 is the down button of the same
    // row.
    if (target >= kPressAutoStep && target < kPressAutoStep + 2 * AutoStopCtrl::kRows) {
        const auto row = static_cast<size_t>((target - kPressAutoStep) / 2);
        return (target - kPressAutoStep) % 2 == 0 ? autoStops.btDown[row] : autoStops.btUp[row];
    }
    switch (target) {
        case kPressPlayMenu:
            return play.menuButton;
        case kPressPlayHelp:
            return play.helpButton;
        case kPressMenuPlay:
            return menu.btPlay;
        case kPressMenuHelp:
            return menu.btHelp;
        case kPressMenuCredit:
            return menu.btMoreCredit;
        case kPressMenuGames:
            return menu.btMoreGames;
        case kPressMenuSocial:
            return menu.btFacebook;
        case kPressHelpDown:
            return help.btExtraDown;
        case kPressHelpUp:
            return help.btExtraUp;
        case kPressHelpBack:
            return help.btContinue;
        case kPressCreditFree:
            return credit.btFree;
        case kPressCreditVideo:
            return credit.btVideo;
        case kPressCreditBack:
            return credit.btBack;
        // When no interstitial covers the screen this gives the rewarded advert's button without
        // checking that one is shown; whether it takes the press is left to the click.
        case kPressAdvertClose:
            return Covering(ads_->Interstitial()) ? ads_->Interstitial().close
                                                  : ads_->Rewarded().close;
        case kPressPlayCredits:
            return play.moreCreditsButton;
        case kPressPlaySound:
            return play.soundButton;
        case kPressMenuSound:
            return menu.btSound;
        case kPressMenuVolumeDown:
            return menu.btVolumeDown;
        case kPressMenuVolumeUp:
            return menu.btVolumeUp;
        case kPressMenuEnglish:
            return menu.btEnglish;
        case kPressMenuPortuguese:
            return menu.btPortuguese;
        case kPressMenuSpanish:
            return menu.btSpanish;
        case kPressMenuFigures:
            return menu.btFigures;
        case kPressMenuRecall:
            return menu.btRecall;
        case kPressMenuAuto:
            return menu.btAutoStops;
        case kPressHelpAuto:
            return help.btAutoStops;
        case kPressFiguresReset:
            return figures.btReset;
        case kPressFiguresYes:
            return figures.btYes;
        case kPressFiguresNo:
            return figures.btNo;
        case kPressFiguresBack:
            return figures.btBack;
        case kPressRecallOlder:
            return recall.btOlder;
        case kPressRecallNewer:
            return recall.btNewer;
        case kPressRecallBack:
            return recall.btBack;
        case kPressAutoBack:
            return autoStops.btBack;
        case kPressPlayPrizes:
            return play.prizesButton;
        // One pair of codes serves two screens, help and recall. On another screen there is no
        // page to turn and the result is null.
        case kPressPageNext:
        case kPressPagePrevious: {
            const bool next = target == kPressPageNext;
            const std::string_view shown = ShownScreen();
            if (shown == "help") {
                return next ? help.btNext : help.btPrevious;
            }
            return shown == "recall" ? (next ? recall.btNext : recall.btPrevious) : nullptr;
        }
        case kPressMenuCalm:
            return menu.btCalm;
        case kPressMenuCaptions:
            return menu.btCaptions;
        // Going back means the button that leaves the current screen. The menu has none, so it
        // gives null here, and OnKey handles Escape on the menu itself.
        case kPressBack: {
            const std::string_view shown = ShownScreen();
            if (shown == "play") {
                return play.menuButton;
            }
            if (shown == "help") {
                return help.btContinue;
            }
            if (shown == "credit") {
                return credit.btBack;
            }
            if (shown == "figures") {
                return figures.btBack;
            }
            if (shown == "recall") {
                return recall.btBack;
            }
            if (shown == "auto") {
                return autoStops.btBack;
            }
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// Carries out one scripted step and tells whether it was accepted. A key or a quit is accepted as
// soon as it is queued, before it has had an effect, while a button answers with the result of its
// click.
bool GameScene::Do(const PressStep& step) {
    switch (step.kind) {
        case PressKind::Key:
            // As from the keyboard: it arrives with the next frame's input.
            stage_.Feed(InputEvent::KeyDown(step.key));
            return true;
        case PressKind::Quit:
            stage_.Feed(InputEvent::Quit());
            return true;
        case PressKind::Button:
            break;
    }
    // Nothing under a full-screen advert can be pressed, only the advert's own close button.
    if (AdvertCovers() && step.target != kPressAdvertClose) {
        return false;
    }
    // The lookup happens when the step is run, so back and the page commands act on the screen
    // shown at that moment.
    Element* button = Button(step.target);
    return button != nullptr && stage_.Click(*button);
}

// The order of the tests decides who gets a key: a covering advert, then Escape or Back, then M,
// then the shell screens, and last the play screen with H, its focus and its key bindings. A key
// handled early does not reach the later ones.
void GameScene::OnKey(Key key) {
    const bool back = key == Key::Escape || key == Key::Back;
    // While an advert covers the screen, keys other than Escape and Back are dropped here, M and H
    // included, so nothing underneath reacts.
    if (AdvertCovers()) {
        // The advert's close button refuses the press until it shows.
        if (Element* close = Button(kPressAdvertClose); back && close != nullptr) {
            stage_.Click(*close);
        }
        return;
    }
    if (back) {
        // On the menu there is nowhere further back, so the key asks the program to end. Elsewhere
        // it clicks the same button as the scripted back command; with no screen shown there is no
        // button and nothing happens.
        if (ShownScreen() == "menu") {
            stage_.RequestQuit();
        } else if (Element* way = Button(kPressBack)) {
            stage_.Click(*way);
        }
        return;
    }
    if (key == Key::M) {
        Main().OnClickSound();  // on every screen
        return;
    }
    if (ShownScreen() != "play") {
        OnShellKey(key);
        return;
    }
    if (key == Key::H) {
        stage_.Click(*play.helpButton);
        return;
    }
    // The focus is asked before the bindings, so the arrows and Tab move the frame and do not
    // reach ButtonOfKey. Space, and Enter while no frame is shown, come back unhandled and go on
    // to the bindings.
    if (OnFocusKey(*play.focus, key)) {
        return;
    }
    if (Element* button = play.ButtonOfKey(key)) {
        stage_.Click(*button);
    }
}

// Returns true when the key was used up, even if the frame had nowhere to move. False tells the
// caller that it may look for another meaning.
bool GameScene::OnFocusKey(KeyFocus& focus, Key key) {
    switch (key) {
        case Key::Left:
            focus.Move(KeyFocus::Direction::LEFT);
            return true;
        case Key::Right:
            focus.Move(KeyFocus::Direction::RIGHT);
            return true;
        case Key::Up:
            focus.Move(KeyFocus::Direction::UP);
            return true;
        case Key::Down:
            focus.Move(KeyFocus::Direction::DOWN);
            return true;
        case Key::Tab:
            focus.Next();
            return true;
        case Key::Enter:
        case Key::Space:
            // On the play screen Space is always PLAY, and Enter until the focus was moved.
            if (&focus == play.focus && (key == Key::Space || !focus.FrameShown())) {
                return false;
            }
            focus.Press();
            return true;
        default:
            return false;
    }
}

// The play screen is left out and gives null like "none" does, because OnKey passes the play
// screen's own focus to OnFocusKey directly.
KeyFocus* GameScene::FocusOfShownScreen() const {
    const std::string_view shown = ShownScreen();
    if (shown == "menu") {
        return menu.focus;
    }
    if (shown == "help") {
        return help.focus;
    }
    if (shown == "credit") {
        return credit.focus;
    }
    if (shown == "figures") {
        return figures.focus;
    }
    if (shown == "recall") {
        return recall.focus;
    }
    if (shown == "auto") {
        return autoStops.focus;
    }
    return nullptr;
}

// Handles a key on the screens other than play; with no screen shown there is no focus and the key
// is not used.
bool GameScene::OnShellKey(Key key) {
    KeyFocus* focus = FocusOfShownScreen();
    if (focus == nullptr) {
        return false;
    }
    // Equal pointers mean that help is the screen shown. These keys are taken before OnFocusKey,
    // so on this screen Left and Right do not move the frame, while Up, Down and Tab still do.
    if (focus == help.focus) {
        // Left and Right step the limit here, as its − and + buttons do.
        if (key == Key::Minus || key == Key::Left) {
            return stage_.Click(*help.btExtraDown);
        }
        if (key == Key::Plus || key == Key::Right) {
            return stage_.Click(*help.btExtraUp);
        }
    }
    if (focus == menu.focus && key == Key::H) {
        return stage_.Click(*menu.btHelp);
    }
    return OnFocusKey(*focus, key);
}

// An empty string means that neither save reports an error. The preference file comes first, and a
// recall error is named only when that file has none, so one message is given at a time. A scene
// without a store skips the first part.
std::string GameScene::SaveError() const {
    const std::string balance = services_.store != nullptr ? services_.store->SaveError() : "";
    if (!balance.empty()) {
        return "the preference file: " + balance;
    }
    return recall_.SaveError().empty() ? "" : "the recall of recent hands: " + recall_.SaveError();
}

// The hand is closed first, so that what this records in the figures is part of the save that
// follows. A session without a hand writes nothing. The result is passed on from the game: the
// amount paid, or no value.
std::optional<uint32_t> GameScene::CloseOpenHand() {
    const std::optional<uint32_t> paid = Game().CloseOpenHand();
    if (figures_.Session().hands > 0) {
        figures_.Save();  // the time played since the last hand
    }
    return paid;
}

// Writes the state as a single line, taking the credit, bet, win, jackpot and ball values from the
// texts on the screen and not from the model. They therefore appear as the player sees them, and a
// text that is missing leaves its place empty. The count of hands comes from the slot's data.
void GameScene::Report(std::ostream& out) const {
    const GameCtrl& game = Game();
    out << "videobingo: frame " << stage_.FrameCount() << ": credit " << TextOf(game.credit)
        << ", bet " << TextOf(game.bet) << ", win " << TextOf(game.prize) << ", jackpot "
        << TextOf(game.jackpot) << ", balls " << TextOf(game.ballCount) << ", one ball to go "
        << TextOf(game.goodTotal) << ", screen " << ShownScreen() << ", hands "
        << game.slot.data.hands << ", hands since advert " << admob->handsPlayedSinceInterstitial
        << ", layout " << FamilyName(families->Family()) << "\n";
}

}  // namespace bingo
