/*
 * Builds the main menu and supplies pieces that shell screens share: a captioned button, a screen
 * root with its backdrop, and the page-turning controls. The menu's buttons come from one table
 * that gives each its place, look, call on MainCtrl and member of MenuScreen, and one loop turns
 * the entries into elements. BuildMenuScreen also creates the MainCtrl, which BuildHelpScreen
 * needs, and ConnectShellScreens joins the finished controllers, so the calls run in that order.
 */
#include "layout/MenuLayout.h"

#include <array>
#include <utility>

#include "layout/ButtonColours.h"
#include "layout/ButtonLook.h"
#include "layout/ElementParts.h"
#include "layout/SaveNoticeLayout.h"
#include "play/TextLang.h"

namespace bingo {
namespace {

// Decorative balls under the title: colour group (1 to 9) and number.
struct MenuBall {
    // Picks the sprite: AddBalls appends it to "big0", so it has to stay a single digit.
    int group;
    const char* number;
    bool whiteNumber;
};
constexpr std::array<MenuBall, 9> kMenuBalls{{
    {1, "7", false},
    {2, "18", false},
    {3, "25", false},
    {4, "33", true},
    {5, "42", false},
    {6, "56", true},
    {7, "61", false},
    {8, "77", true},
    {9, "90", false},
}};
constexpr float kMenuBallSize = 118.0f;
constexpr float kMenuBallPitch = 142.0f;
constexpr float kMenuBallY = 132.0f;

void AddTitle(Element& root) {
    Element& title = AddStaticText(root, "title", "VIDEO BINGO", 150.0f, kShellGold, 0.0f, 360.0f,
                                   1600.0f, 190.0f);
    title.outline = Effect{kShellRim, {5.0f, -5.0f}};
    title.shadow = Effect{kShellShadow, {8.0f, -8.0f}};
    Element& tagline = AddStaticText(
        root, "tagline",
        "FOUR CARDS  ·  TWELVE PRIZES  ·  ONE JACKPOT|QUATRO CARTELAS  ·  DOZE PRÊMIOS  ·  UM "
        "JACKPOT|CUATRO CARTONES  ·  DOCE PREMIOS  ·  UN JACKPOT",
        38.0f, kShellCream, 0.0f, 252.0f, 1600.0f, 56.0f);
    tagline.shadow = Effect{kShellShadow, {3.0f, -3.0f}};
}

void AddBalls(Element& root, SpriteCatalog& sprites) {
    Element& row = root.AddChild("balls");
    row.SetPosition(0.0f, kMenuBallY);
    // Half the row's span to the left of the centre: nine balls have eight steps of 142, so they
    // run from -568 to 568.
    const float first = -kMenuBallPitch * static_cast<float>(kMenuBalls.size() - 1) * 0.5f;
    for (size_t i = 0; i < kMenuBalls.size(); ++i) {
        const MenuBall& b = kMenuBalls[i];
        Element& ball = row.AddChild("ball");
        const std::string sprite = std::string("big0") + std::to_string(b.group);
        ball.image = Image{sprites.Load(sprite), kShellWhite};
        // A gentle wave: the middle balls stand a little higher.
        const float offset = static_cast<float>(static_cast<int>(i) - 4);
        // offset runs from -4 to 4, so the middle ball stands at 18 and the outer two at 18 - 16 *
        // 2.5 = -22. The 4 is the middle index of nine balls; with another count the wave would be
        // off centre.
        ball.SetPosition(first + kMenuBallPitch * static_cast<float>(i),
                         18.0f - offset * offset * 2.5f);
        ball.SetSize(kMenuBallSize, kMenuBallSize);
        Element& number = ball.AddChild("number");
        number.text =
            Text{b.number, 50.0f, b.whiteNumber ? kShellWhite : Color::FromRgb(0x1A1A1A), {}};
        number.SetPosition(0.0f, -2.0f);
        number.SetSize(kMenuBallSize, kMenuBallSize);
    }
}

}  // namespace

// Makes a sprite button centred at (x, y) in parent, with its caption as a child that gets 92% of
// the width and 90% of the height: 515.2 by 171 on a button of 560 by 190. onClick is stored in
// the button, so whatever it points to must outlive the button's use.
Element& AddShellButton(Element& parent, SpriteCatalog& sprites, const char* name,
                        const char* sprite, std::string caption, float fontSize, float x, float y,
                        float w, float h, std::function<void()> onClick) {
    Element& button = parent.AddChild(name);
    button.image = Image{sprites.Load(sprite), kShellWhite};
    button.SetPosition(x, y);
    button.SetSize(w, h);
    button.button = Button{true, std::move(onClick)};
    Element& text = AddStaticText(button, "caption", std::move(caption), fontSize, kShellWhite,
                                  0.0f, 2.0f, w * 0.92f, h * 0.9f);
    text.shadow = Effect{kShellShadow, {2.0f, -2.0f}};
    return button;
}

// The backdrop is root's first child, so what a screen adds later is drawn over it.
Element& AddShellScreenRoot(Element& parent, SpriteCatalog& sprites, const char* name) {
    Element& root = parent.AddChild(name);
    root.SetSize(kShellScreenWidth, kShellScreenHeight);
    // Larger than the canvas, so that the margins of a squarer or a wider window are filled.
    Element& backdrop = root.AddChild("backdrop");
    backdrop.image = Image{sprites.Load("background"), kShellWhite};
    backdrop.SetSize(kShellBackdropWidth, kShellBackdropHeight);
    return root;
}

// Attaches a ScreenPages to root with two turn buttons and a page number, all hidden. The buttons
// are also written through previous and next, which must not be null. Call it once the elements in
// pages exist and before AddKeyFocus, whose frame has to be root's last child.
ScreenPages& AddScreenPages(Element& root, SpriteCatalog& sprites,
                            std::vector<std::vector<Element*>> pages, Element** previous,
                            Element** next) {
    ScreenPages& turner = root.AddObject<ScreenPages>();
    turner.pages = std::move(pages);
    ScreenPages* t = &turner;
    turner.previous = &AddShellButton(root, sprites, "btPrevious", kButtonGo, "←", 64.0f, -800.0f,
                                      468.0f, 132.0f, 132.0f, [t] { t->Turn(-1); });
    turner.next = &AddShellButton(root, sprites, "btNext", kButtonGo, "→", 64.0f, 800.0f, 468.0f,
                                  132.0f, 132.0f, [t] { t->Turn(1); });
    turner.number = &AddText(root, "txtPage", "", 36.0f, kShellCream, 0.0f, 400.0f, 200.0f, 44.0f);
    for (Element* e : {turner.previous, turner.next, turner.number}) {
        e->Hide();
    }
    *previous = turner.previous;
    *next = turner.next;
    return turner;
}

namespace {

// One button of the menu: where it stands, how it looks, what it does and where the screen
// record keeps it. The keyboard goes through them in this order.
struct MenuButtonSpec {
    const char* name;
    const char* sprite;
    const char* caption;
    float fontSize;
    float x;
    float y;
    float width;
    float height;
    // A plain function pointer, which a lambda without captures converts to; the table can so be
    // constexpr, and the MainCtrl comes in as an argument.
    void (*press)(MainCtrl&);
    // The member of MenuScreen that receives the button. Each entry needs its own: with a shared
    // one the later button would replace the earlier in the record.
    Element* MenuScreen::*slot;
};

// The player's own controls stand in two columns beside the main buttons.
constexpr float kLeftX = -700.0f;
constexpr float kRightX = 700.0f;
constexpr float kRowTop = -40.0f;
constexpr float kRowMiddle = -190.0f;
constexpr float kRowBottom = -340.0f;
// Distance to either side of a column's centre: 545 and 855 on the right. Language buttons 148
// wide then have 7 between them, and the volume buttons leave 590 to 810 for the figure.
constexpr float kSmallPitch = 155.0f;

// The switches for players who need a calmer screen or captions of the sounds stand in the top
// corners, beside the title.
constexpr float kCornerX = 770.0f;
constexpr float kCornerY = 470.0f;

// The count must equal the number of entries: with a larger one the rest would be zero-filled, and
// BuildMenuScreen would use null names and slots. Moving an entry changes its turn in the Tab
// order but not its place on the screen.
constexpr std::array<MenuButtonSpec, 16> kMenuButtons{{
    {"btPlay", kButtonMain, "PLAY|JOGAR|JUGAR", 92.0f, 0.0f, -40.0f, 560.0f, 190.0f,
     [](MainCtrl& m) { m.OnClickMainGame(); }, &MenuScreen::btPlay},
    {"btHelp", kButtonGo, "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR", 44.0f, -250.0f, -232.0f, 440.0f,
     130.0f, [](MainCtrl& m) { m.OnClickHelp(true); }, &MenuScreen::btHelp},
    {"btMoreCredit", kButtonOffer, "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS", 44.0f, 250.0f,
     -232.0f, 440.0f, 130.0f, [](MainCtrl& m) { m.OnClickMoreCredit(); },
     &MenuScreen::btMoreCredit},
    {"btMoreGames", kButtonGo, "MORE GAMES|MAIS JOGOS|MÁS JUEGOS", 32.0f, -250.0f, -372.0f, 330.0f,
     92.0f, [](MainCtrl& m) { m.OnClickMoreGames(); }, &MenuScreen::btMoreGames},
    {"btFacebook", kButtonGo, "FOLLOW US|SIGA-NOS|SÍGUENOS", 32.0f, 250.0f, -372.0f, 330.0f, 92.0f,
     [](MainCtrl& m) { m.OnClickFacebook(); }, &MenuScreen::btFacebook},
    {"btFigures", kButtonGo, "YOUR FIGURES|SEUS NÚMEROS|TUS CIFRAS", 30.0f, kLeftX, kRowTop, 380.0f,
     110.0f, [](MainCtrl& m) { m.OnClickFigures(); }, &MenuScreen::btFigures},
    {"btRecall", kButtonGo, "LAST HANDS|ÚLTIMAS RODADAS|ÚLTIMAS PARTIDAS", 30.0f, kLeftX,
     kRowMiddle, 380.0f, 110.0f, [](MainCtrl& m) { m.OnClickRecall(); }, &MenuScreen::btRecall},
    {"btAutoStops", kButtonGo, "AUTO STOPS|PARADAS DO AUTO|PARADAS DEL AUTO", 30.0f, kLeftX,
     kRowBottom, 380.0f, 110.0f, [](MainCtrl& m) { m.OnClickAutoStops(true); },
     &MenuScreen::btAutoStops},
    {"btSound", kButtonSetting, SoundLevel::kCaptionOn, 30.0f, kRightX, kRowTop, 380.0f, 110.0f,
     [](MainCtrl& m) { m.OnClickSound(); }, &MenuScreen::btSound},
    {"btVolumeDown", kButtonSettingStep, "−", 56.0f, kRightX - kSmallPitch, kRowMiddle, 90.0f,
     90.0f, [](MainCtrl& m) { m.OnClickVolume(false); }, &MenuScreen::btVolumeDown},
    {"btVolumeUp", kButtonSettingStep, "+", 56.0f, kRightX + kSmallPitch, kRowMiddle, 90.0f, 90.0f,
     [](MainCtrl& m) { m.OnClickVolume(true); }, &MenuScreen::btVolumeUp},
    // Each language's button is written in that language, so a player can find their own.
    {"btEnglish", kButtonSetting, "ENGLISH", 20.0f, kRightX - kSmallPitch, kRowBottom, 148.0f,
     90.0f, [](MainCtrl& m) { m.OnClickLanguage(0); }, &MenuScreen::btEnglish},
    {"btPortuguese", kButtonSetting, "PORTUGUÊS", 20.0f, kRightX, kRowBottom, 148.0f, 90.0f,
     [](MainCtrl& m) { m.OnClickLanguage(1); }, &MenuScreen::btPortuguese},
    {"btSpanish", kButtonSetting, "ESPAÑOL", 20.0f, kRightX + kSmallPitch, kRowBottom, 148.0f,
     90.0f, [](MainCtrl& m) { m.OnClickLanguage(2); }, &MenuScreen::btSpanish},
    {"btCalm", kButtonSetting, AccessChoices::kCalmOff, 26.0f, -kCornerX, kCornerY, 340.0f, 90.0f,
     [](MainCtrl& m) { m.OnClickCalm(); }, &MenuScreen::btCalm},
    {"btCaptions", kButtonSetting, AccessChoices::kCaptionsOff, 26.0f, kCornerX, kCornerY, 340.0f,
     90.0f, [](MainCtrl& m) { m.OnClickCaptions(); }, &MenuScreen::btCaptions},
}};

}  // namespace

// The order matters: the MainCtrl first, as the handlers need its address; then the buttons, which
// the lamps and looks are attached to; the focus last.
MenuScreen BuildMenuScreen(Element& parent, SpriteCatalog& sprites, ShellSettings settings,
                           WebOpener* webOpener, DebugLog* log) {
    MenuScreen menu;
    // Attached to parent and not to the menu's root, so the controller is not tied to one screen's
    // element; it serves the help screen too.
    MainCtrl& main = parent.AddObject<MainCtrl>(std::move(settings), webOpener, log);
    menu.mainCtrl = &main;
    Element& root = AddShellScreenRoot(parent, sprites, "screenMenu");
    menu.root = &root;
    main.screenMenu = &root;

    AddTitle(root);
    AddBalls(root, sprites);

    MainCtrl* m = &main;
    for (const MenuButtonSpec& spec : kMenuButtons) {
        auto press = spec.press;
        Element& button =
            AddShellButton(root, sprites, spec.name, spec.sprite, spec.caption, spec.fontSize,
                           spec.x, spec.y, spec.width, spec.height, [m, press] { press(*m); });
        menu.*spec.slot = &button;
        menu.buttons.push_back(&button);
    }
    // At either end of the volume a step changes nothing: that button looks it.
    menu.btVolumeDown->AddObject<ButtonLook>(
        [m] { return m->sound == nullptr || m->sound->Volume() > 0; });
    // m->sound is read each time the look is asked for, so it may be assigned after the menu is
    // built; while it is null both volume buttons look usable.
    menu.btVolumeUp->AddObject<ButtonLook>(
        [m] { return m->sound == nullptr || m->sound->Volume() < SoundLevel::kVolumeMax; });
    // Lamps say what is on and what is chosen: the sound, and the language in force.
    menu.soundLamp = &AddLamp(*menu.btSound, sprites, -150.0f, 2.0f, 28.0f);
    menu.calmLamp = &AddLamp(*menu.btCalm, sprites, -138.0f, 2.0f, 26.0f);
    menu.captionsLamp = &AddLamp(*menu.btCaptions, sprites, -138.0f, 2.0f, 26.0f);
    for (Element* language : {menu.btEnglish, menu.btPortuguese, menu.btSpanish}) {
        // The index has to match the number the same button passes to OnClickLanguage: 0 English,
        // 1 Portuguese, 2 Spanish.
        main.languageLamps[static_cast<size_t>(language == menu.btEnglish      ? 0
                                               : language == menu.btPortuguese ? 1
                                                                               : 2)] =
            &AddLampBar(*language, sprites, 0.0f, -31.0f, 104.0f, 9.0f);
    }
    AddStaticText(root, "volumeLabel", "VOLUME|VOLUME|VOLUMEN", 26.0f, kShellCream, kRightX,
                  kRowMiddle + 30.0f, 200.0f, 34.0f);
    Element& volume = AddText(root, "txtVolume", "100", 40.0f, kShellGold, kRightX,
                              kRowMiddle - 18.0f, 200.0f, 50.0f);
    volume.shadow = Effect{kShellShadow, {2.0f, -2.0f}};
    menu.txtVolume = &volume;
    AddStaticText(root, "languageLabel", "LANGUAGE|IDIOMA|IDIOMA", 26.0f, kShellCream, kRightX,
                  kRowBottom + 68.0f, 400.0f, 34.0f);
    menu.saveWarning = &BuildSaveNotice(root, sprites, 0.0f, 492.0f);
    // The list is passed by copy, so menu.buttons keeps its own. Coming last puts the frame over
    // the save notice too.
    menu.focus = &AddKeyFocus(root, sprites, menu.buttons);
    return menu;
}

// Joins the controllers by address, so the objects passed in have to outlive their use by one
// another. main, help and admob all work on the one slot inside gameCtrl.
void ConnectShellScreens(MainCtrl& main, HelpCtrl& help, Element& screenMainGame,
                         GameCtrl& gameCtrl, MyAdMob& admob, AudioCtrl& audioCtrl) {
    main.screenMainGame = &screenMainGame;
    main.gameCtrl = &gameCtrl;
    main.slot = &gameCtrl.slot;
    // Takes the value gameCtrl.language has at this moment, so that has to be set before this
    // call.
    main.language = gameCtrl.language;
    main.admob = &admob;
    main.audioCtrl = &audioCtrl;
    main.help = &help;
    help.audioCtrl = &audioCtrl;
    help.slot = &gameCtrl.slot;
    help.gameCtrl = &gameCtrl;
    // The address and not the value: a limit changed on the help screen is at once what the game
    // sees.
    gameCtrl.extraAuto = &help.extraAuto;
    gameCtrl.admob = &admob;
    admob.SetSlot(&gameCtrl.slot);
}

}  // namespace bingo
