/*
 * Builds the element trees of three screens: play figures, past hands and the stop rules of
 * automatic play. Each builder makes a root, attaches the screen's controller to it, registers
 * both with the main controller, then adds texts and buttons and hands the controller pointers to
 * the elements it works on. Presses run the other way, from a button's handler to the screen's
 * controller, or to the main controller to leave the screen. The keyboard focus comes last,
 * because its list takes buttons that must already exist. Handlers hold plain pointers, so both
 * controllers must live as long as the buttons.
 */
#include "layout/PlayerScreensLayout.h"

#include <string>

#include "layout/ButtonColours.h"
#include "layout/ButtonLook.h"
#include "layout/CardLayout.h"
#include "layout/ElementParts.h"
#include "layout/MenuLayout.h"

namespace bingo {
namespace {

// Positions are centres and y grows upward. The 80 high title spans 435 to 515 and the 96 high
// bottom buttons -433 to -337, so a screen's content has to fit between -337 and 435.
constexpr float kTitleY = 475.0f;
constexpr float kBottomY = -385.0f;
constexpr TextAlign kLeft{TextAlign::Horizontal::Left, TextAlign::Vertical::Middle};
constexpr TextAlign kRight{TextAlign::Horizontal::Right, TextAlign::Vertical::Middle};

// Title texts, like the other worded ones here, hold the English, Portuguese and Spanish wording
// in that order, split by '|'. A wording that two languages share is still written twice, so that
// the third keeps its place.
void AddTitle(Element& root, const char* title) {
    AddStaticText(root, "title", title, 64.0f, kShellGold, 0.0f, kTitleY, 1400.0f, 80.0f).outline =
        Effect{kShellRim, {3.0f, -3.0f}};
}

// Texts added to the returned panel are placed from its centre, not the screen's, so moving the
// panel moves them along.
Element& AddPanel(Element& root, SpriteCatalog& sprites, const char* name, float x, float y,
                  float w, float h) {
    Element& panel = root.AddChild(name);
    panel.image = Image{sprites.Load("dialog_bg"), kShellWhite};
    panel.SetPosition(x, y);
    panel.SetSize(w, h);
    return panel;
}

// x is there for screens where another button shares the bottom row: the figures screen passes 260
// to leave room for RESET, the recall screen keeps the middle.
Element& AddBackButton(Element& root, SpriteCatalog& sprites, std::function<void()> onClick,
                       float x = 0.0f) {
    return AddShellButton(root, sprites, "btBack", kButtonBack, "MENU|MENU|MENÚ", 44.0f, x,
                          kBottomY, 320.0f, 96.0f, std::move(onClick));
}

// ---- figures

constexpr std::array<const char*, FiguresCtrl::kRows> kFigureRows{
    "HANDS PLAYED|RODADAS JOGADAS|PARTIDAS JUGADAS",
    "CREDITS STAKED|CRÉDITOS APOSTADOS|CRÉDITOS APOSTADOS",
    "CREDITS WON|CRÉDITOS GANHOS|CRÉDITOS GANADOS",
    "NET RESULT|RESULTADO|RESULTADO NETO",
    "BIGGEST WIN|MAIOR PRÊMIO|MAYOR PREMIO",
    "EXTRA BALLS BOUGHT|BOLAS EXTRAS COMPRADAS|BOLAS EXTRA COMPRADAS",
    "TIME PLAYED|TEMPO DE JOGO|TIEMPO DE JUEGO",
};
constexpr float kFigurePanelWidth = 1500.0f;
constexpr float kFigurePanelHeight = 700.0f;
// With the first row at 195, the seven rows run down to 195 - 6 * 78 = -273. The column heads
// stand one pitch above the first row, at 273, so the table is centred in its panel. An eighth row
// would land at -351, outside the 700 high panel.
constexpr float kFigureRowPitch = 78.0f;
constexpr float kFigureFirstRow = 195.0f;
// The values' columns are wide enough for the largest 64-bit counts, which the controller
// writes smaller than the rest.
constexpr float kSessionX = 5.0f;
// The columns must not overlap: labels span -720 to -250, session values -215 to 225 and all-time
// values 255 to 695, inside a panel that reaches 750 to either side.
constexpr float kAllTimeX = 475.0f;
constexpr float kValueWidth = 440.0f;
constexpr float kValueFont = 36.0f;
constexpr float kLabelX = -485.0f;
constexpr float kLabelWidth = 470.0f;

// Fills screen.btYes and screen.btNo as well as ctrl.confirm, so it has to run before the focus
// list is put together.
void AddConfirm(Element& root, SpriteCatalog& sprites, FiguresCtrl& ctrl, FiguresScreen& screen) {
    // Over everything else of the screen, so its buttons take the presses while it shows.
    Element& confirm = root.AddChild("confirm");
    Element& dim = confirm.AddChild("backdrop");
    dim.image = Image{sprites.Load("plain"), Color{0.0f, 0.0f, 0.0f, 0.6f}};
    dim.SetSize(kShellBackdropWidth, kShellBackdropHeight);
    // Takes the presses meant for what lies under it; no larger than the canvas, which every
    // window shows whole.
    Element& guard = confirm.AddChild("guard");
    guard.SetSize(kShellScreenWidth, kShellScreenHeight);
    // The empty handler swallows the press: a click beside the box neither answers the question
    // nor reaches RESET or the back button.
    guard.button = Button{true, [] {}};
    Element& box = AddPanel(confirm, sprites, "box", 0.0f, 40.0f, 1000.0f, 420.0f);
    AddStaticText(box, "question",
                  "RESET THE ALL-TIME FIGURES?\nThis session's figures stay."
                  "|ZERAR OS NÚMEROS DE SEMPRE?\nOs números desta sessão ficam."
                  "|¿BORRAR LAS CIFRAS DE SIEMPRE?\nLas cifras de esta sesión quedan.",
                  40.0f, kShellCream, 0.0f, 70.0f, 920.0f, 150.0f);
    FiguresCtrl* c = &ctrl;
    screen.btYes =
        &AddShellButton(box, sprites, "btYes", kButtonDestroy, "RESET|ZERAR|BORRAR", 40.0f, -220.0f,
                        -110.0f, 340.0f, 100.0f, [c] { c->OnClickConfirm(true); });
    screen.btNo =
        &AddShellButton(box, sprites, "btNo", kButtonBack, "KEEP|MANTER|MANTENER", 40.0f, 220.0f,
                        -110.0f, 340.0f, 100.0f, [c] { c->OnClickConfirm(false); });
    // The question is built hidden, and ctrl.confirm gives the controller the whole group:
    // backdrop, guard and box show or hide together.
    confirm.Hide();
    ctrl.confirm = &confirm;
}

}  // namespace

FiguresScreen BuildFiguresScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main,
                                 SessionFigures* figures) {
    FiguresScreen screen;
    Element& root = AddShellScreenRoot(parent, sprites, "screenFigures");
    screen.root = &root;
    FiguresCtrl& ctrl = root.AddObject<FiguresCtrl>();
    // May be null, and is stored without a check; the object is not owned and has to outlive the
    // controller's use of it.
    ctrl.figures = figures;
    screen.figuresCtrl = &ctrl;
    main.screenFigures = &root;
    main.figures = &ctrl;

    AddTitle(root, "YOUR FIGURES|SEUS NÚMEROS|TUS CIFRAS");
    Element& panel =
        AddPanel(root, sprites, "table", 0.0f, 50.0f, kFigurePanelWidth, kFigurePanelHeight);
    const float headY = kFigureFirstRow + kFigureRowPitch;
    AddStaticText(panel, "session", "THIS SESSION|ESTA SESSÃO|ESTA SESIÓN", 34.0f, kShellGold,
                  kSessionX, headY, kValueWidth, 50.0f, kRight);
    AddStaticText(panel, "allTime", "ALL TIME|DESDE SEMPRE|DESDE SIEMPRE", 34.0f, kShellGold,
                  kAllTimeX, headY, kValueWidth, 50.0f, kRight);
    ctrl.valueFont = kValueFont;
    // The index r ties a label to its two value slots, so the order of kFigureRows must match the
    // order in which the controller fills sessionText and allTimeText.
    for (size_t r = 0; r < kFigureRows.size(); ++r) {
        const float y = kFigureFirstRow - kFigureRowPitch * static_cast<float>(r);
        AddStaticText(panel, "row", kFigureRows[r], 30.0f, kShellCream, kLabelX, y, kLabelWidth,
                      50.0f, kLeft);
        // The 0 is only a start value; the controller keeps the pointer to write the real figure.
        ctrl.sessionText[r] = &AddText(panel, "sessionValue", "0", kValueFont, kShellWhite,
                                       kSessionX, y, kValueWidth, 50.0f, kRight);
        ctrl.allTimeText[r] = &AddText(panel, "allTimeValue", "0", kValueFont, kShellWhite,
                                       kAllTimeX, y, kValueWidth, 50.0f, kRight);
    }
    FiguresCtrl* c = &ctrl;
    MainCtrl* m = &main;
    screen.btReset = &AddShellButton(root, sprites, "btReset", kButtonDestroy,
                                     "RESET ALL TIME|ZERAR DE SEMPRE|BORRAR DE SIEMPRE", 32.0f,
                                     -260.0f, kBottomY, 440.0f, 96.0f, [c] { c->OnClickReset(); });
    screen.btBack = &AddBackButton(
        root, sprites, [m] { m->OnClickMainMenu(true); }, 260.0f);
    // The two buttons that lie beneath the question, given to the controller as a group.
    ctrl.under = {screen.btReset, screen.btBack};
    AddConfirm(root, sprites, ctrl, screen);
    // AddConfirm has set btNo and btYes by now; listed any earlier, they would still be null.
    screen.focus =
        &AddKeyFocus(root, sprites, {screen.btBack, screen.btReset, screen.btNo, screen.btYes});
    return screen;
}

RecallScreen BuildRecallScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main,
                               const HandRecall* recall) {
    RecallScreen screen;
    Element& root = AddShellScreenRoot(parent, sprites, "screenRecall");
    screen.root = &root;
    RecallCtrl& ctrl = root.AddObject<RecallCtrl>(sprites);
    ctrl.recall = recall;
    screen.recallCtrl = &ctrl;
    main.screenRecall = &root;
    main.recall = &ctrl;

    AddTitle(root, "LAST HANDS|ÚLTIMAS RODADAS|ÚLTIMAS PARTIDAS");
    Element& panel = AddPanel(root, sprites, "hand", 0.0f, 205.0f, 1800.0f, 370.0f);
    // These texts start empty and belong to the controller to fill. Balls and extra balls share a
    // row without touching: -860 to 60 and 70 to 850 in a panel that reaches 900 to either side.
    ctrl.txtTitle =
        &AddText(panel, "txtTitle", "", 36.0f, kShellGold, -560.0f, 145.0f, 600.0f, 50.0f, kLeft);
    ctrl.txtTime =
        &AddText(panel, "txtTime", "", 30.0f, kShellCream, 560.0f, 145.0f, 560.0f, 50.0f, kRight);
    ctrl.txtBalls =
        &AddText(panel, "txtBalls", "", 28.0f, kShellWhite, -400.0f, 40.0f, 920.0f, 130.0f, kLeft);
    ctrl.txtExtras =
        &AddText(panel, "txtExtras", "", 28.0f, kShellWhite, 460.0f, 40.0f, 780.0f, 130.0f, kLeft);
    ctrl.txtSummary =
        &AddText(panel, "txtSummary", "", 30.0f, kShellGold, 0.0f, -80.0f, 1700.0f, 44.0f, kLeft);
    ctrl.txtPaid =
        &AddText(panel, "txtPaid", "", 26.0f, kShellCream, 0.0f, -137.0f, 1700.0f, 40.0f, kLeft);
    // In the middle of the panel the hand would fill.
    ctrl.txtEmpty = &AddStaticText(panel, "txtEmpty",
                                   "NO HAND PLAYED YET|NENHUMA RODADA AINDA|NINGUNA PARTIDA AÚN",
                                   48.0f, kShellCream, 0.0f, 0.0f, 1400.0f, 70.0f);

    // The cards stand apart, so that a layout can show them on a page of their own.
    Element& cardsPage = root.AddChild("cards");
    Element& cards = BuildCardHolder(cardsPage, sprites);
    cards.SetPosition(0.0f, -165.0f);
    ctrl.cardHolder = &cards;
    for (int32_t c = 0; c < RecallCtrl::kCards; ++c) {
        // Child c of the holder is taken as card c. A missing child leaves a null slot instead of
        // being dereferenced, so the controller's array can hold nulls.
        Element* card = cards.Child(c);
        ctrl.cards[static_cast<size_t>(c)] =
            card != nullptr ? card->FindObject<BingoCard>() : nullptr;
    }

    RecallCtrl* r = &ctrl;
    MainCtrl* m = &main;
    // The flag is the direction: false steps to an older hand, true to a newer one.
    screen.btOlder =
        &AddShellButton(root, sprites, "btOlder", kButtonGo, "OLDER|ANTERIOR|ANTERIOR", 36.0f,
                        -420.0f, kBottomY, 360.0f, 96.0f, [r] { r->OnClickStep(false); });
    screen.btNewer =
        &AddShellButton(root, sprites, "btNewer", kButtonGo, "NEWER|SEGUINTE|SIGUIENTE", 36.0f,
                        420.0f, kBottomY, 360.0f, 96.0f, [r] { r->OnClickStep(true); });
    screen.btBack = &AddBackButton(root, sprites, [m] { m->OnClickMainMenu(true); });
    ctrl.btOlder = screen.btOlder;
    ctrl.btNewer = screen.btNewer;
    // Makes two pages, the hand's panel and its cards, and writes the paging buttons through the
    // two pointers. It must come before the focus list, which copies those pointers.
    AddScreenPages(root, sprites, {{&panel}, {&cardsPage}}, &screen.btPrevious, &screen.btNext);
    screen.focus = &AddKeyFocus(
        root, sprites,
        {screen.btBack, screen.btOlder, screen.btNewer, screen.btPrevious, screen.btNext});
    return screen;
}

namespace {

// Indexed by AutoStopCtrl::Row, so the texts must follow that enum's order. An array entry left
// out would be a null text, while one too many does not compile.
constexpr std::array<const char*, AutoStopCtrl::kRows> kRuleNames{
    "STOP AFTER THIS MANY HANDS|PARAR DEPOIS DE TANTAS RODADAS|PARAR TRAS TANTAS PARTIDAS",
    "STOP ON A WIN OF AT LEAST|PARAR COM UM PRÊMIO DE PELO MENOS|PARAR CON UN PREMIO DE AL MENOS",
    "STOP WHEN CREDIT FALLS BELOW|PARAR COM CRÉDITO ABAIXO DE|PARAR CON CRÉDITO POR DEBAJO DE",
    "STOP ON A JACKPOT|PARAR NO JACKPOT|PARAR CON EL JACKPOT",
    "MOST PAID FOR AN EXTRA BALL|PREÇO MÁXIMO DE UMA BOLA EXTRA|PRECIO MÁXIMO DE UNA BOLA EXTRA",
};
constexpr float kRuleFirstRow = 250.0f;
// The fifth row lies at 250 - 4 * 118 = -222; its 90 high buttons end at -267, above the panel's
// lower edge at -310.
constexpr float kRulePitch = 118.0f;

}  // namespace

AutoStopScreen BuildAutoStopScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main,
                                   AutoStopRules& rules) {
    AutoStopScreen screen;
    Element& root = AddShellScreenRoot(parent, sprites, "screenAutoStops");
    screen.root = &root;
    AutoStopCtrl& ctrl = root.AddObject<AutoStopCtrl>();
    // Taken by reference, so never null, unlike the data of the other two screens. Only the
    // address is kept: the rules must outlive the screen.
    ctrl.rules = &rules;
    screen.autoStopCtrl = &ctrl;
    main.screenAutoStops = &root;
    main.autoStops = &ctrl;

    AddTitle(root, "AUTOMATIC PLAY STOPS|PARADAS DO JOGO AUTOMÁTICO|PARADAS DEL JUEGO AUTOMÁTICO");
    // The panel is only a background here. The rows are children of the root, so their positions
    // count from the screen's centre and do not follow the panel when it moves.
    AddPanel(root, sprites, "rules", 0.0f, 15.0f, 1700.0f, 650.0f);
    AutoStopCtrl* c = &ctrl;
    std::vector<Element*> order;
    for (int32_t r = 0; r < AutoStopCtrl::kRows; ++r) {
        const float y = kRuleFirstRow - kRulePitch * static_cast<float>(r);
        // Captured by value in the handlers below, so each button keeps its own row after the loop
        // has moved on.
        const auto row = static_cast<AutoStopCtrl::Row>(r);
        AddStaticText(root, "rule", kRuleNames[static_cast<size_t>(r)], 34.0f, kShellCream, -330.0f,
                      y, 960.0f, 60.0f, kLeft);
        Element& down =
            AddShellButton(root, sprites, "btDown", kButtonSettingStep, "−", 56.0f, 300.0f, y,
                           90.0f, 90.0f, [c, row] { c->OnClickStep(row, false); });
        Element& box = root.AddChild("valueBox");
        box.image = Image{sprites.Load("counter_bg"), kShellWhite};
        // Across a row, the minus button ends at 345, the box spans 365 to 665 and the plus button
        // starts at 685: gaps of 20 on both sides.
        box.SetPosition(515.0f, y);
        box.SetSize(300.0f, 86.0f);
        Element& value = box.AddChild("value");
        value.text = Text{"", 36.0f, kShellGold, {}};
        value.SetSize(290.0f, 86.0f);
        ctrl.valueText[static_cast<size_t>(r)] = &value;
        Element& up = AddShellButton(root, sprites, "btUp", kButtonSettingStep, "+", 56.0f, 730.0f,
                                     y, 90.0f, 90.0f, [c, row] { c->OnClickStep(row, true); });
        // At either end of a rule's steps a press changes nothing: that button looks it.
        down.AddObject<ButtonLook>([c, row] { return c->CanStep(row, false); });
        up.AddObject<ButtonLook>([c, row] { return c->CanStep(row, true); });
        screen.btDown[static_cast<size_t>(r)] = &down;
        screen.btUp[static_cast<size_t>(r)] = &up;
        order.push_back(&down);
        order.push_back(&up);
    }
    MainCtrl* m = &main;
    // Not AddBackButton, because this one reads CONTINUE, is wider and leaves through
    // OnClickAutoStopsBack instead of OnClickMainMenu.
    screen.btBack =
        &AddShellButton(root, sprites, "btBack", kButtonBack, "CONTINUE|CONTINUAR|CONTINUAR", 44.0f,
                        0.0f, kBottomY, 380.0f, 96.0f, [m] { m->OnClickAutoStopsBack(); });
    // Puts the way back first, as on the other two screens; after it come each row's minus and
    // plus, from the top row down.
    order.insert(order.begin(), screen.btBack);
    screen.focus = &AddKeyFocus(root, sprites, std::move(order));
    return screen;
}

}  // namespace bingo
