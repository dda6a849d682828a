#include "layout/PlayScreenLayout.h"

#include <string>

#include "assets/AssetNames.h"
#include "layout/BallLayout.h"
#include "layout/ButtonColours.h"
#include "layout/ButtonLook.h"
#include "layout/CardLayout.h"
#include "layout/DisplayLayout.h"
#include "layout/ElementParts.h"
#include "layout/FocusFrame.h"
#include "layout/PanelLayout.h"
#include "layout/SaveNoticeLayout.h"
#include "play/JackpotShow.h"
#include "play/Notice.h"
#include "play/Pulse.h"
#include "play/SoundLevel.h"
#include "play/TextLang.h"
#include "play/WinShow.h"
#include "runtime/Stage.h"

namespace bingo {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kLabelGold = Color::FromRgb(0xFFD24A);
constexpr Color kCreditYellow = Color::FromRgb(0xFFE94A);
constexpr Color kBallGreen = Color::FromRgb(0x5CFF6A);
constexpr Color kGoodOrange = Color::FromRgb(0xFFA040);
constexpr Color kCream = Color::FromRgb(0xFFF4D6);
constexpr Color kRim{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kSimulatorTint{1.0f, 1.0f, 1.0f, 0.94f};
constexpr Color kJackpotDim{0.0f, 0.0f, 0.02f, 0.6f};

constexpr float kScreenWidth = 1920.0f;
constexpr float kScreenHeight = 1080.0f;

// The counters run in one row between the ball rack and the cards.
constexpr float kCounterY = -6.0f;
constexpr float kCounterWidth = 282.0f;
constexpr float kCounterHeight = 76.0f;
constexpr float kCounterPitch = 306.0f;
// Small enough for the largest balance, 2147483647, to fit its window.
constexpr float kCounterFont = 42.0f;
constexpr float kCounterLabelY = 56.0f;
constexpr float kCounterLabelFont = 26.0f;

// The cards stand a little higher than their builder puts them, to leave the bottom
// strip to the buttons.
constexpr float kCardsY = -200.0f;

// Buttons are designed large (so that the controller's caption fonts fit two lines) and
// the holder scales them down.
constexpr float kButtonsY = -452.0f;
constexpr float kButtonsScale = 0.86f;
constexpr float kButtonHeight = 140.0f;
constexpr float kButtonGap = 30.0f;
constexpr float kCaptionFont = 40.0f;
constexpr float kSmallCaptionFont = 30.0f;
// Inside buttons 5 and 6: the caption on top and the gauge or mode label under it.
constexpr float kUpperY = 30.0f;
constexpr float kLowerY = -32.0f;
constexpr float kGaugeWidth = 184.0f;
constexpr float kGaugeHeight = 18.0f;
constexpr float kKnobSize = 38.0f;
// The controller moves the knob within its range to the left of 0 (fastest): the knob's
// parent sits half that range right of the gauge's centre.
constexpr float kKnobRange = GameCtrl::kSpeedKnobRange;

// The markers and the heart stand in the strip under the big display, right of the rack,
// where the price of the next ball is read. The words start right of each pill's icon.
constexpr float kMarkerY = 108.0f;
constexpr float kMarkerWidth = 244.0f;
constexpr float kMarkerHeight = 60.0f;
constexpr float kExtraMarkerX = 527.0f;
constexpr float kFreeMarkerX = 772.0f;
constexpr float kMarkerWordX = 24.0f;
constexpr float kMarkerWordWidth = 170.0f;
constexpr float kMarkerFont = 19.0f;
constexpr float kHeartX = 925.0f;
constexpr float kHeartWidth = 60.0f;
constexpr float kHeartHeight = 54.0f;

// The way out of the play screen, along the top edge over the big display; the app binds
// them to the menu controller.
constexpr float kExitY = 497.0f;
constexpr float kExitWidth = 170.0f;
constexpr float kExitHeight = 66.0f;
constexpr float kMenuX = 655.0f;
constexpr float kHelpX = 845.0f;
constexpr float kSoundX = 440.0f;
constexpr float kSoundWidth = 230.0f;
constexpr float kExitFont = 30.0f;

// Plates over the big display's message side (its centre, in the screen's units).
constexpr float kDisplayPlateX = kDisplayX + kDisplayMessageX - 12.0f;
constexpr float kDisplayPlateY = kDisplayY;
constexpr float kDisplayPlateWidth = 244.0f;
constexpr float kDisplayPlateHeight = 140.0f;

// Messages over the ball rack, where nothing else is read while they show.
constexpr float kRackMessageX = -62.0f;
constexpr float kRackMessageY = 262.0f;
constexpr float kWinBannerY = 222.0f;
// Over the top of the ball rack, where the notice that a save failed cannot be missed.
constexpr float kSaveNoticeX = -100.0f;
constexpr float kSaveNoticeY = 488.0f;
// Wider and taller than the canvas, so that windows of another shape show no bare edges.
// The caption line of the sounds.
constexpr float kCaptionLineY = -352.0f;
constexpr float kCaptionLineWidth = 1100.0f;
constexpr float kCaptionLineHeight = 58.0f;
constexpr float kCaptionLineFont = 36.0f;
constexpr Color kCaptionPlate{0.02f, 0.02f, 0.06f, 0.88f};
constexpr Color kCaptionWords{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kBackgroundWidth = 2600.0f;
constexpr float kBackgroundHeight = 1500.0f;

struct ButtonSpec {
    PlayButton button;
    const char* face;
    float width;
};

// Buttons from left to right: the two machine settings, the three bet-phase commands, then
// the extra-ball and play buttons nearest the player's right hand.
constexpr std::array<ButtonSpec, GameCtrl::kButtons> kButtonRow{{
    {PlayButton::Speed, kButtonSetting, 250.0f},
    {PlayButton::Auto, kButtonSetting, 250.0f},
    {PlayButton::Bet, kButtonSetting, 270.0f},
    {PlayButton::Cards, kButtonSetting, 270.0f},
    {PlayButton::CardNumbers, kButtonSetting, 270.0f},
    {PlayButton::Extra, kButtonOffer, 290.0f},
    {PlayButton::Play, kButtonMain, 330.0f},
}};

struct CounterSpec {
    const char* name;
    const char* label;
    Color color;
};

// In the order the controller finds them: credit, bet, prize, jackpot, ball count, good total.
constexpr std::array<CounterSpec, GameCtrl::kCounters> kCounterRow{{
    {"credit", "CREDIT|CRÉDITO|CRÉDITO", kCreditYellow},
    {"bet", "BET|APOSTA|APUESTA", kWhite},
    {"prize", "WIN|PRÊMIO|PREMIO", kCreditYellow},
    {"jackpot", "JACKPOT|JACKPOT|JACKPOT", kWhite},
    {"ballCount", "BALLS|BOLAS|BOLAS", kBallGreen},
    {"goodTotal", "ONE BALL TO GO|FALTA UMA BOLA|FALTA UNA BOLA", kGoodOrange},
}};

void AddRim(Element& e, float distance) {
    e.outline = Effect{kRim, {distance, -distance}};
}

Element& BuildCounters(Element& screen, SpriteCatalog& sprites) {
    Element& holder = screen.AddChild("displayHolder");
    holder.SetPosition(0.0f, kCounterY);
    holder.SetSize(kScreenWidth, kCounterHeight);
    const Sprite back = sprites.Load("counter_bg");
    for (size_t i = 0; i < kCounterRow.size(); ++i) {
        const CounterSpec& spec = kCounterRow[i];
        const float x = (static_cast<float>(i) - 2.5f) * kCounterPitch;
        Element& counter =
            AddImage(holder, spec.name, back, x, 0.0f, kCounterWidth, kCounterHeight);
        counter.text = Text{"", kCounterFont, spec.color, {}};
        counter.shadow = Effect{kShadow, {2.0f, -2.0f}};
        AddRim(AddStaticText(counter, "label", spec.label, kCounterLabelFont, kLabelGold, 0.0f,
                             kCounterLabelY, kCounterWidth, 32.0f),
               2.0f);
    }
    return holder;
}

Element& AddButton(Element& holder, const ButtonSpec& spec, Sprite face, float x,
                   const GameCtrl& ctrl) {
    Element& button = AddImage(holder, "button", face, x, 0.0f, spec.width, kButtonHeight);
    button.button = Button{};
    const GameCtrl* c = &ctrl;
    const PlayButton which = spec.button;
    button.AddObject<ButtonLook>([c, which] { return c->WouldAct(which); });
    return button;
}

void BuildSpeedGauge(Element& button, SpriteCatalog& sprites, GameCtrl& ctrl) {
    Element& gauge = AddImage(button, "speedGauge", sprites.Load("speed_bar"), 0.0f, kLowerY,
                              kGaugeWidth, kGaugeHeight);
    Element& track = gauge.AddChild("speedTrack");
    track.SetPosition(kKnobRange / 2.0f, 0.0f);
    track.SetSize(kKnobRange, kKnobSize);
    ctrl.speed = &AddImage(track, "speed", sprites.Load("speed_knob"), -kKnobRange / 2.0f, 0.0f,
                           kKnobSize, kKnobSize);
}

Element& BuildButtons(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl,
                      std::array<Element*, GameCtrl::kButtons>& buttons) {
    Element& holder = screen.AddChild("buttonsHolder");
    holder.SetPosition(0.0f, kButtonsY);
    holder.SetScale(kButtonsScale, kButtonsScale);

    float rowWidth = kButtonGap * static_cast<float>(kButtonRow.size() - 1);
    for (const ButtonSpec& spec : kButtonRow) {
        rowWidth += spec.width;
    }
    holder.SetSize(rowWidth, kButtonHeight);

    // Children in index order: the controller finds button i at child i.
    std::array<float, GameCtrl::kButtons> xOf{};
    float left = -rowWidth / 2.0f;
    for (const ButtonSpec& spec : kButtonRow) {
        xOf[static_cast<size_t>(IndexOf(spec.button))] = left + spec.width / 2.0f;
        left += spec.width + kButtonGap;
    }
    std::array<const ButtonSpec*, GameCtrl::kButtons> specOf{};
    for (const ButtonSpec& spec : kButtonRow) {
        specOf[static_cast<size_t>(IndexOf(spec.button))] = &spec;
    }

    for (int32_t i = 0; i < GameCtrl::kButtons; ++i) {
        const ButtonSpec& spec = *specOf[static_cast<size_t>(i)];
        Element& button =
            AddButton(holder, spec, sprites.Load(spec.face), xOf[static_cast<size_t>(i)], ctrl);
        buttons[static_cast<size_t>(i)] = &button;
        const float w = spec.width;
        if (i < GameCtrl::kCaptions) {
            // The controller writes these captions, already translated.
            AddRim(
                AddText(button, "caption", "", kCaptionFont, kWhite, 0.0f, 0.0f, w, kButtonHeight),
                2.0f);
        }
    }

    // SCRATCH swells while an extra ball waits for it.
    const GameCtrl* waits = &ctrl;
    buttons[IndexOf(PlayButton::Extra)]->AddObject<Pulse>(
        [waits] { return waits->WaitsForScratch(); });

    Element& speedButton = *buttons[IndexOf(PlayButton::Speed)];
    AddRim(AddStaticText(speedButton, "caption", "SPEED|VELOCIDADE|VELOCIDAD", kSmallCaptionFont,
                         kWhite, 0.0f, kUpperY, speedButton.size.x, 50.0f),
           2.0f);
    BuildSpeedGauge(speedButton, sprites, ctrl);

    Element& autoButton = *buttons[IndexOf(PlayButton::Auto)];
    AddRim(AddStaticText(autoButton, "caption", "AUTO PLAY|AUTOMÁTICO|AUTOMÁTICO",
                         kSmallCaptionFont, kWhite, 0.0f, kUpperY, autoButton.size.x, 50.0f),
           2.0f);
    Element& mode = AddText(autoButton, "txtAutoGame", "MANUAL", kSmallCaptionFont,
                            GameCtrl::kAutoOffColor, 0.0f, kLowerY, autoButton.size.x, 50.0f);
    AddRim(mode, 2.0f);
    ctrl.txtAutoGame = &mode;

    GameCtrl* c = &ctrl;
    for (const PlayButtonInfo& info : kPlayButtons) {
        const PlayButton which = info.button;
        buttons[static_cast<size_t>(IndexOf(which))]->button->onClick = [c, which] {
            PressPlayButton(*c, which);
        };
    }
    return holder;
}

// The MENU and HELP buttons refuse a press while the play screen is busy: then they look
// disabled.
Element& BuildExitButton(Element& screen, SpriteCatalog& sprites, const GameCtrl& ctrl,
                         const char* name, const char* face, const char* caption, float x) {
    Element& button =
        AddImage(screen, name, sprites.Load(face), x, kExitY, kExitWidth, kExitHeight);
    button.button = Button{};
    AddRim(AddStaticText(button, "caption", caption, kExitFont, kWhite, 0.0f, 0.0f, kExitWidth,
                         kExitHeight),
           2.0f);
    const GameCtrl* c = &ctrl;
    button.AddObject<ButtonLook>([c] { return c->CanButtonExit(); });
    return button;
}

// Sound on or off works whatever the screen is doing, so it never looks disabled.
Element& BuildSoundButton(Element& screen, SpriteCatalog& sprites) {
    Element& button = AddImage(screen, "soundButton", sprites.Load(kButtonSetting), kSoundX, kExitY,
                               kSoundWidth, kExitHeight);
    button.button = Button{};
    AddRim(AddStaticText(button, "caption", SoundLevel::kCaptionOn, 26.0f, kWhite, 12.0f, 0.0f,
                         kSoundWidth - 36.0f, kExitHeight),
           2.0f);
    return button;
}

Element& AddMarker(Element& screen, SpriteCatalog& sprites, const char* name, const char* sprite,
                   const char* word, float x) {
    Element& marker =
        AddImage(screen, name, sprites.Load(sprite), x, kMarkerY, kMarkerWidth, kMarkerHeight);
    Element& text = AddStaticText(marker, "word", word, kMarkerFont, kWhite, kMarkerWordX, 0.0f,
                                  kMarkerWordWidth, kMarkerHeight - 8.0f);
    text.text->bold = true;
    AddRim(text, 2.0f);
    return marker;
}

void BuildMarkers(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl) {
    ctrl.extraBlue = &AddMarker(screen, sprites, "extraBlue", "extra_blue",
                                "EXTRA BALLS|BOLAS EXTRAS|BOLAS EXTRA", kExtraMarkerX);
    ctrl.freeExtra = &AddMarker(screen, sprites, "freeExtra", "free_extra",
                                "FREE BALL|BOLA GRÁTIS|BOLA GRATIS", kFreeMarkerX);
    ctrl.objHeart = &AddImage(screen, "heart", sprites.Load("heart"), kHeartX, kMarkerY,
                              kHeartWidth, kHeartHeight);
}

// A plate over the big display's message side, where the player looks and where it hides no
// ball: PAUSED while the drop is paused, SCRATCH! while an extra ball waits under its cover.
Element& AddDisplayPlate(Element& screen, SpriteCatalog& sprites, const char* name,
                         const char* words, float fontSize) {
    Element& plate = AddImage(screen, name, sprites.Load("dialog_bg"), kDisplayPlateX,
                              kDisplayPlateY, kDisplayPlateWidth, kDisplayPlateHeight);
    Element& text = AddStaticText(plate, "caption", words, fontSize, kLabelGold, 0.0f, 0.0f,
                                  kDisplayPlateWidth - 20.0f, kDisplayPlateHeight - 30.0f);
    text.text->bold = true;
    AddRim(text, 3.0f);
    plate.Hide();
    return plate;
}

void BuildPrompts(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl) {
    ctrl.pausedMark = &AddDisplayPlate(screen, sprites, "paused", "PAUSED|PAUSA|PAUSA", 44.0f);
    Element& scratch =
        AddDisplayPlate(screen, sprites, "scratchPrompt", "SCRATCH!|FILAR!|¡ARAÑAR!", 38.0f);
    // The words swell; the plate stays where the layout puts it.
    const GameCtrl* c = &ctrl;
    scratch.Child(0)->AddObject<Pulse>([c] { return c->WaitsForScratch(); });
    ctrl.scratchPrompt = &scratch;
}

// A tap on the message puts it away; its button leads to the credit screen (bound by the app).
Element& BuildNoCreditNotice(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl) {
    Element& panel = AddImage(screen, "noCredit", sprites.Load("dialog_bg"), kRackMessageX,
                              kRackMessageY, 780.0f, 320.0f);
    panel.blocksPointer = true;
    Notice& notice = panel.AddObject<Notice>();
    Notice* n = &notice;
    panel.button = Button{true, [n] { n->Hide(); }};
    Element& title = AddStaticText(
        panel, "title", "NOT ENOUGH CREDITS|CRÉDITOS INSUFICIENTES|CRÉDITOS INSUFICIENTES", 44.0f,
        kLabelGold, 0.0f, 95.0f, 740.0f, 64.0f);
    title.text->bold = true;
    AddRim(title, 2.0f);
    AddStaticText(panel, "hint",
                  "LOWER THE BET, OR GET MORE CREDITS|BAIXE A APOSTA, OU PEGUE MAIS "
                  "CRÉDITOS|BAJE LA APUESTA, O CONSIGA MÁS CRÉDITOS",
                  28.0f, kCream, 0.0f, 30.0f, 720.0f, 40.0f);
    Element& more =
        AddImage(panel, "moreCredits", sprites.Load(kButtonOffer), 0.0f, -70.0f, 400.0f, 104.0f);
    more.button = Button{};
    AddRim(AddStaticText(more, "caption", "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS", 38.0f, kWhite,
                         0.0f, 2.0f, 370.0f, 90.0f),
           2.0f);
    AddRim(AddText(panel, "close", "✕", 34.0f, kCream, 350.0f, 120.0f, 50.0f, 50.0f), 2.0f);
    panel.Hide();
    ctrl.noCredit = &notice;
    return more;
}

// The banner of a paid hand stands over the rack, whose balls are of no more use once the hand
// is over; it takes no press, so every button stays as it was.
void BuildWinBanner(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl) {
    constexpr float kWidth = 780.0f;
    constexpr float kHeight = 236.0f;
    constexpr int32_t kCoins = 14;
    constexpr float kCoinSize = 50.0f;
    constexpr float kCoinRise = 150.0f;
    Element& banner = screen.AddChild("winBanner");
    banner.SetPosition(kRackMessageX, kWinBannerY);
    banner.SetSize(kWidth, kHeight);
    WinShow& show = banner.AddObject<WinShow>();
    Element& body = banner.AddChild("body");
    body.SetSize(kWidth, kHeight);
    show.body = &body;
    Element& glow = AddImage(body, "glow", sprites.Load("win_glow"), 0.0f, 0.0f, kWidth + 300.0f,
                             kHeight + 220.0f);
    show.glow = &glow;
    // The coins pour from above into the banner, behind its plate: they never cross its words
    // nor the counters under it.
    Element& shower = body.AddChild("coins");
    shower.SetPosition(0.0f, kCoinRise / 2.0f);
    shower.SetSize(kWidth + 120.0f, kHeight + kCoinRise);
    const Sprite coin = sprites.Load("coin");
    for (int32_t k = 0; k < kCoins; ++k) {
        Element& c = AddImage(shower, "coin", coin, 0.0f, 0.0f, kCoinSize, kCoinSize);
        c.Hide();
        show.coins.push_back(&c);
    }
    AddImage(body, "plate", sprites.Load("win_banner"), 0.0f, 0.0f, kWidth, kHeight);
    Element& title =
        AddText(body, "title", "", 44.0f, kLabelGold, 0.0f, 70.0f, kWidth - 90.0f, 56.0f);
    title.text->bold = true;
    AddRim(title, 3.0f);
    show.title = &title;
    Element& names = AddText(body, "names", "", 34.0f, kCream, 0.0f, 14.0f, kWidth - 70.0f, 50.0f);
    AddRim(names, 2.0f);
    show.names = &names;
    Element& amount =
        AddText(body, "amount", "", 64.0f, kCreditYellow, 0.0f, -52.0f, kWidth - 90.0f, 84.0f);
    amount.text->bold = true;
    AddRim(amount, 3.0f);
    amount.shadow = Effect{kShadow, {3.0f, -3.0f}};
    show.amount = &amount;
    banner.Hide();
    ctrl.winShow = &show;
}

void BuildJackpotWin(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl) {
    constexpr float kWidth = 960.0f;
    constexpr float kHeight = 540.0f;
    constexpr int32_t kCoins = 14;
    constexpr float kCoinSize = 58.0f;
    // The screen behind dims, evenly, so the celebration stands out on the busy machine.
    Element& win = screen.AddChild("jackpotWin");
    win.SetPosition(0.0f, 80.0f);
    win.SetSize(kWidth, kHeight);
    Element& dim = AddImage(win, "backdrop", sprites.Load("plain"), 0.0f, -80.0f, kBackgroundWidth,
                            kBackgroundHeight);
    dim.image->color = kJackpotDim;
    AddImage(win, "picture", sprites.Load("jackpot_win"), 0.0f, 0.0f, kWidth, kHeight);
    JackpotShow& show = win.AddObject<JackpotShow>();
    show.fallHeight = kHeight;
    show.style = &ctrl.celebration;
    const Sprite coin = sprites.Load("coin");
    for (int32_t k = 0; k < kCoins; ++k) {
        show.coins.push_back(&AddImage(win, "coin", coin, 0.0f, 0.0f, kCoinSize, kCoinSize));
    }
    // The caption fills the red plate in the middle of the picture; the amount counted in so
    // far rolls up under it.
    Element& caption = AddStaticText(win, "caption", "JACKPOT!|JACKPOT!|¡JACKPOT!", 92.0f,
                                     kLabelGold, 0.0f, 0.0f, 560.0f, 110.0f);
    caption.text->bold = true;
    AddRim(caption, 3.0f);
    show.caption = &caption;
    Element& amount =
        AddText(win, "amount", "", 76.0f, kCreditYellow, 0.0f, -120.0f, 560.0f, 96.0f);
    amount.text->bold = true;
    AddRim(amount, 4.0f);
    amount.shadow = Effect{kShadow, {4.0f, -4.0f}};
    win.Hide();
    ctrl.jackpotWin = &win;
    ctrl.jackpotAmount = &amount;
}

void BuildAdPanel(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl) {
    Element& panel =
        AddImage(screen, "adPanel", sprites.Load("dialog_bg"), 0.0f, 60.0f, 800.0f, 450.0f);
    panel.blocksPointer = true;
    AddRim(AddStaticText(panel, "title", "ADVERT IN|PUBLICIDADE EM|PUBLICIDAD EN", 52.0f,
                         kLabelGold, 0.0f, 130.0f, 720.0f, 80.0f),
           2.0f);
    Element& box = panel.AddChild("adCounterBox");
    box.SetPosition(0.0f, -40.0f);
    box.SetSize(300.0f, 220.0f);
    Element& digits =
        AddText(box, "adCounter", "3", 180.0f, kCreditYellow, 0.0f, 0.0f, 300.0f, 220.0f);
    AddRim(digits, 4.0f);
    panel.Hide();
    ctrl.adCounter = &digits;
}

void BuildSimulatorPanel(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl, bool shown) {
    Element& panel =
        AddImage(screen, "simulator", sprites.Load("dialog_bg"), 0.0f, 110.0f, 1240.0f, 700.0f);
    panel.image->color = kSimulatorTint;
    AddRim(AddStaticText(panel, "title",
                         "SIMULATOR - PRESS PLAY|SIMULADOR - APERTE JOGAR|"
                         "SIMULADOR - PULSE JUGAR",
                         40.0f, kLabelGold, 0.0f, 300.0f, 1160.0f, 60.0f),
           2.0f);
    Element& txt = AddText(panel, "txt", "", 20.0f, kWhite, 0.0f, -30.0f, 1160.0f, 580.0f);
    txt.text->align = TextAlign{TextAlign::Horizontal::Left, TextAlign::Vertical::Top};
    panel.SetShown(shown);
    ctrl.simulator = &panel;
}

// Where the pattern panel does not fit beside the cards, it folds behind a button of its own
// that shows and hides it. The wide layout has room for it, so the button starts hidden.
Element& BuildPrizesButton(Element& screen, SpriteCatalog& sprites, GameCtrl& ctrl) {
    Element& button = AddImage(screen, "prizesButton", sprites.Load(kButtonGo), 0.0f, kExitY,
                               kExitWidth, kExitHeight);
    GameCtrl* c = &ctrl;
    button.button = Button{true, [c] {
                               if (c->audioCtrl != nullptr) {
                                   c->audioCtrl->PlayButton();
                               }
                               Element& panel = c->miniCtrl->GetElement();
                               panel.SetShown(!panel.IsShown());
                           }};
    AddRim(AddStaticText(button, "caption", "PRIZES|PRÊMIOS|PREMIOS", kExitFont, kWhite, 0.0f, 0.0f,
                         kExitWidth, kExitHeight),
           2.0f);
    button.Hide();
    return button;
}

// Between the cards and the buttons, where it hides nothing a hand needs.
CaptionLine& BuildCaptionLine(Element& screen, SpriteCatalog& sprites, const GameCtrl& ctrl) {
    Element& line = screen.AddChild("captionLine");
    line.SetPosition(0.0f, kCaptionLineY);
    CaptionLine& captions = line.AddObject<CaptionLine>();
    Element& plate = AddImage(line, "captionPlate", sprites.Load("plain"), 0.0f, 0.0f,
                              kCaptionLineWidth, kCaptionLineHeight);
    plate.image->color = kCaptionPlate;
    Element& words = AddText(plate, "captionText", "", kCaptionLineFont, kCaptionWords, 0.0f, 0.0f,
                             kCaptionLineWidth - 40.0f, kCaptionLineHeight);
    words.text->bold = true;
    plate.Hide();
    captions.plate = &plate;
    captions.words = &words;
    captions.game = &ctrl;
    return captions;
}

AudioCtrl& BuildAudio(Element& screen, AudioOutput& audio, CaptionLine& captions) {
    AudioCtrl& ctrl = screen.AddChild("audio").AddObject<AudioCtrl>();
    ctrl.audioSource = &audio;
    CaptionLine* line = &captions;
    ctrl.onPlay = [line](AudioClip clip) { line->Heard(clip); };
    auto load = [&audio, line](std::string_view name) {
        const AudioClip clip = audio.LoadClip(std::string(name));
        line->Learn(clip, name);
        return clip;
    };
    ctrl.sndMenuButton = load(assets::kSndMenuButton);
    ctrl.sndBtnBet = load(assets::kSndBtnBet);
    ctrl.sndOpenCard = load(assets::kSndOpenCard);
    ctrl.sndCardNum = load(assets::kSndCardNum);
    ctrl.sndNoCredit = load(assets::kSndNoCredit);
    ctrl.sndHeart = load(assets::kSndHeart);
    ctrl.sndBall = load(assets::kSndBall);
    ctrl.sndBallExtra = load(assets::kSndBallExtra);
    for (size_t j = 0; j < ctrl.sndPrizeMask.size(); ++j) {
        ctrl.sndPrizeMask[j] = load(assets::kSndPrizeMask[j]);
    }
    ctrl.sndExtraOpen = load(assets::kSndExtraOpen);
    ctrl.sndPay = load(assets::kSndPay);
    ctrl.sndJackpotWin = load(assets::kSndJackpotWin);
    return ctrl;
}

}  // namespace

Element* PlayScreen::ButtonOfKey(Key key) const {
    const int32_t index = keys.ButtonOf(key);
    return index < 0 ? nullptr : buttons[static_cast<size_t>(index)];
}

bool PlayScreen::Press(PlayButton which) const {
    Element* button = buttons[static_cast<size_t>(IndexOf(which))];
    Stage* stage = button != nullptr ? button->GetStage() : nullptr;
    return stage != nullptr && stage->Click(*button);
}

PlayScreen BuildPlayScreen(Element& parent, SpriteCatalog& sprites, AudioOutput& audio,
                           const Services& services, const PlayScreenOptions& options) {
    PlayScreen screen;
    Element& root = parent.AddChild("playScreen");
    root.SetSize(kScreenWidth, kScreenHeight);
    screen.root = &root;
    GameCtrl& ctrl = root.AddObject<GameCtrl>(services, sprites);
    screen.gameCtrl = &ctrl;

    AddImage(root, "background", sprites.Load("background"), 0.0f, 0.0f, kBackgroundWidth,
             kBackgroundHeight);
    ctrl.bigDisplay = &BuildBigDisplay(root, sprites);
    ctrl.ballHolder = &BuildBallHolder(root, sprites);
    ctrl.displayHolder = &BuildCounters(root, sprites);
    Element& cards = BuildCardHolder(root, sprites);
    cards.SetPosition(cards.position.x, kCardsY, cards.position.z);
    ctrl.cardHolder = &cards;
    ctrl.buttonsHolder = &BuildButtons(root, sprites, ctrl, screen.buttons);
    // Over the cards and the rack, which it meets only where it unfolds over them.
    ctrl.miniCtrl = &BuildPatternPanel(root, sprites);
    BuildMarkers(root, sprites, ctrl);
    screen.menuButton =
        &BuildExitButton(root, sprites, ctrl, "menuButton", kButtonBack, "MENU|MENU|MENÚ", kMenuX);
    screen.helpButton =
        &BuildExitButton(root, sprites, ctrl, "helpButton", kButtonGo, "HELP|AJUDA|AYUDA", kHelpX);
    screen.soundButton = &BuildSoundButton(root, sprites);
    screen.prizesButton = &BuildPrizesButton(root, sprites, ctrl);
    screen.soundLamp =
        &AddLamp(*screen.soundButton, sprites, -kSoundWidth / 2.0f + 24.0f, 1.0f, 20.0f);
    BuildPrompts(root, sprites, ctrl);
    BuildWinBanner(root, sprites, ctrl);
    screen.moreCreditsButton = &BuildNoCreditNotice(root, sprites, ctrl);
    screen.saveWarning = &BuildSaveNotice(root, sprites, kSaveNoticeX, kSaveNoticeY);
    BuildJackpotWin(root, sprites, ctrl);
    BuildAdPanel(root, sprites, ctrl);
    BuildSimulatorPanel(root, sprites, ctrl, options.simulator);
    screen.captions = &BuildCaptionLine(root, sprites, ctrl);
    screen.audioCtrl = &BuildAudio(root, audio, *screen.captions);
    ctrl.audioCtrl = screen.audioCtrl;
    // The keyboard goes along the row of buttons from the left, then along the top.
    std::vector<Element*> order;
    for (const ButtonSpec& spec : kButtonRow) {
        order.push_back(screen.buttons[static_cast<size_t>(IndexOf(spec.button))]);
    }
    for (Element* top : {screen.soundButton, screen.menuButton, screen.helpButton,
                         screen.prizesButton, screen.moreCreditsButton}) {
        order.push_back(top);
    }
    screen.focus = &AddKeyFocus(root, sprites, std::move(order));
    screen.focus->Focus(screen.buttons[static_cast<size_t>(IndexOf(PlayButton::Play))]);
    return screen;
}

void BindPlayKeys(Stage& stage, const PlayScreen& screen) {
    stage.AddKeyListener([&stage, screen](Key key) {
        if (Element* button = screen.ButtonOfKey(key)) {
            stage.Click(*button);
        }
    });
}

}  // namespace bingo
