#include "app/game/GameScene.h"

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
constexpr const char* kAdvertLabel = "ADVERT|PUBLICIDADE|PUBLICIDAD";

bool Shown(const Element* root) {
    return root != nullptr && root->IsShown();
}

bool Covering(const StandInAdOverlay& overlay) {
    return overlay.root != nullptr && overlay.root->IsShownInTree();
}

std::string TextOf(const Element* element) {
    return element != nullptr && element->text ? element->text->text : std::string();
}

}  // namespace

GameScene::GameScene(Stage& stage, SpriteCatalog& sprites, AudioOutput& audio,
                     const Services& services, WebOpener* webOpener, const GameSettings& settings,
                     GameSceneOptions options)
    : stage_(stage) {
    StandInAdSettings network;
    network.failLoads = settings.noAds;
    network.label =
        TextLang::TranslateText(kAdvertLabel, Language(services.language).GetLanguageId());
    ads_ = std::make_unique<StandInAdNetwork>(stage, network, &sprites);
    // Before the screens, so that the adverts are ready when the menu asks for the banner.
    admob = &stage.Root().AddChild("admob").AddObject<MyAdMob>(*ads_, services, settings.Adverts());

    Element& holder = stage.Root().AddChild("screens");
    holder.SetSize(kScreenWidth, kScreenHeight);
    screens = &holder;
    // First on the holder, so the stretch is in place before any screen sets itself up.
    ratio = &holder.AddObject<ScreenRatio>(*services.log, settings.Ratio());
    ratio->scaler = &stage.Scaler();

    menu = BuildMenuScreen(holder, sprites, settings.Shell(), webOpener, services.log);
    PlayScreenOptions look;
    look.simulator = options.simulator;
    play = BuildPlayScreen(holder, sprites, audio, services, look);
    help = BuildHelpScreen(holder, sprites, *menu.mainCtrl);
    credit = BuildCreditScreen(holder, sprites, *menu.mainCtrl);
    ConnectShellScreens(*menu.mainCtrl, *help.helpCtrl, *play.root, *play.gameCtrl, *admob,
                        *play.audioCtrl);
    TextLang::UseLanguage(holder, Language(services.language));
    MainCtrl* main = menu.mainCtrl;
    play.menuButton->button->onClick = [main] { main->OnClickMainMenuFromGame(); };
    play.helpButton->button->onClick = [main] { main->OnClickHelp(false); };
    Notice* noCredit = play.gameCtrl->noCredit;
    play.moreCreditsButton->button->onClick = [main, noCredit] {
        noCredit->Hide();  // it would stand over the play screen on the way back
        main->OnClickMoreCredit();
    };

    stage.AddKeyListener([this](Key key) { OnKey(key); });
    stage.Root().AddChild("quitWatch").AddObject<QuitSignalWatch>();
    if (!options.presses.empty()) {
        stage.Root()
            .AddChild("pressScript")
            .AddObject<PressPlayer>(
                std::move(options.presses), [this](const PressStep& step) { return Do(step); },
                options.notes);
    }
}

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
    return "none";
}

bool GameScene::AdvertCovers() const {
    return Covering(ads_->Interstitial()) || Covering(ads_->Rewarded());
}

Element* GameScene::Button(int32_t target) const {
    if (target >= 0 && target < GameCtrl::kButtons) {
        return play.buttons[static_cast<size_t>(target)];
    }
    if (target >= kPressCreditBuy && target < kPressCreditBuy + MainCtrl::kPackages) {
        return credit.btBuy[static_cast<size_t>(target - kPressCreditBuy)];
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
        case kPressAdvertClose:
            return Covering(ads_->Interstitial()) ? ads_->Interstitial().close
                                                  : ads_->Rewarded().close;
        case kPressPlayCredits:
            return play.moreCreditsButton;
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
            return nullptr;
        }
        default:
            return nullptr;
    }
}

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
    Element* button = Button(step.target);
    return button != nullptr && stage_.Click(*button);
}

void GameScene::OnKey(Key key) {
    const bool back = key == Key::Escape || key == Key::Back;
    if (AdvertCovers()) {
        // The advert's close button refuses the press until it shows.
        if (Element* close = Button(kPressAdvertClose); back && close != nullptr) {
            stage_.Click(*close);
        }
        return;
    }
    if (back) {
        if (ShownScreen() == "menu") {
            stage_.RequestQuit();
        } else if (Element* way = Button(kPressBack)) {
            stage_.Click(*way);
        }
        return;
    }
    if (ShownScreen() != "play") {
        OnShellKey(key);
        return;
    }
    if (Element* button = play.ButtonOfKey(key)) {
        stage_.Click(*button);
    }
}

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
    return nullptr;
}

bool GameScene::OnShellKey(Key key) {
    KeyFocus* focus = FocusOfShownScreen();
    if (focus == nullptr) {
        return false;
    }
    if (focus == help.focus) {
        // Left and Right step the limit here, as its − and + buttons do.
        if (key == Key::Minus || key == Key::Left) {
            return stage_.Click(*help.btExtraDown);
        }
        if (key == Key::Plus || key == Key::Right) {
            return stage_.Click(*help.btExtraUp);
        }
    }
    switch (key) {
        case Key::Left:
            focus->Move(KeyFocus::Direction::LEFT);
            return true;
        case Key::Right:
            focus->Move(KeyFocus::Direction::RIGHT);
            return true;
        case Key::Up:
            focus->Move(KeyFocus::Direction::UP);
            return true;
        case Key::Down:
            focus->Move(KeyFocus::Direction::DOWN);
            return true;
        case Key::Tab:
            focus->Next();
            return true;
        case Key::Enter:
        case Key::Space:
            return focus->Press();
        default:
            return false;
    }
}

std::optional<uint32_t> GameScene::CloseOpenHand() {
    Slot& slot = Game().slot;
    // A simulated hand is never saved, so it has nothing to keep.
    if (!slot.initied || slot.isSimulator || slot.data.state != SlotState::EXTRA) {
        return std::nullopt;
    }
    const uint32_t prize = slot.data.prize;
    if (slot.StopExtra() != 0) {
        return std::nullopt;
    }
    return prize;
}

void GameScene::Report(std::ostream& out) const {
    const GameCtrl& game = Game();
    out << "videobingo: frame " << stage_.FrameCount() << ": credit " << TextOf(game.credit)
        << ", bet " << TextOf(game.bet) << ", win " << TextOf(game.prize) << ", jackpot "
        << TextOf(game.jackpot) << ", balls " << TextOf(game.ballCount) << ", one ball to go "
        << TextOf(game.goodTotal) << ", screen " << ShownScreen() << ", hands "
        << game.slot.data.hands << ", hands since advert " << admob->handsPlayedSinceInterstitial
        << "\n";
}

}  // namespace bingo
