/*
 * Builds the help screen in one pass: a root with its backdrop and controller, a panel of rules, a
 * panel of prizes and a row of controls along the bottom. Positions are centres measured from the
 * parent's centre with y upwards, so the code works down from half a panel's height. Texts that
 * follow the bet or the extra-ball limit are handed to HelpCtrl as pointers while they are built.
 * The elements are then sorted into pages, and the keyboard's focus comes last, once all its
 * buttons exist.
 */
#include "layout/HelpLayout.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "layout/ButtonColours.h"
#include "layout/ButtonLook.h"
#include "layout/ElementParts.h"
#include "layout/MenuLayout.h"
#include "model/SlotConf.h"
#include "play/PrizeNames.h"

namespace bingo {
namespace {

// Both panels have this size and reach from y 435 down to -325; the rules span x -920 to -30, the
// prizes 30 to 920.
constexpr float kPanelWidth = 890.0f;
constexpr float kPanelHeight = 760.0f;
constexpr float kPanelY = 55.0f;
constexpr float kRulesX = -475.0f;
constexpr float kPrizesX = 475.0f;

constexpr float kHeadingFont = 30.0f;
constexpr float kHeadingHeight = 40.0f;
constexpr float kBodyFont = 23.0f;
constexpr float kBodyLine = 29.0f;
constexpr float kSectionGap = 12.0f;
constexpr float kTextWidth = 830.0f;

// One rule of the game. Both strings hold three pieces split by '|', in the order English,
// Portuguese, Spanish. Line breaks are written in the text: AddRules reckons the height by
// counting them, so a line that wrapped by itself would take room that was not counted.
struct Section {
    const char* heading;
    const char* body;
};

// Button names are quoted as each language's play screen writes them.
constexpr std::array<Section, 5> kSections{{
    {"A HAND|UMA RODADA|UNA PARTIDA",
     "Pick your BET per card (1 to 10) and OPEN CARDS (1 to 4),\n"
     "then press PLAY, or TURBO for a quick drop. Thirty balls\n"
     "roll down and mark the cards: every open card is paid for\n"
     "each prize pattern it completes.\n"
     "CARD NUMBERS deals new numbers."
     "|Escolha a APOSTA por cartela (1 a 10) e ABRIR CARTELAS\n"
     "(1 a 4), depois aperte JOGAR, ou TURBO para ir rápido.\n"
     "Trinta bolas descem e marcam as cartelas: cada cartela\n"
     "aberta ganha por cada padrão de prêmio que completar.\n"
     "MUDAR NÚMEROS troca os números das cartelas."
     "|Elija la APUESTA por cartón (1 a 10) y ABRIR CARTON\n"
     "(1 a 4), luego pulse JUGAR, o TURBO para ir rápido.\n"
     "Treinta bolas caen y marcan los cartones: cada cartón\n"
     "abierto cobra cada figura de premio que complete.\n"
     "CAMBIAR NÚMEROS reparte números nuevos."},
    {"EXTRA BALLS|BOLAS EXTRAS|BOLAS EXTRA",
     "When a card lacks one ball for any prize but V and LINE,\n"
     "the machine offers up to eleven extra balls, one at a time.\n"
     "The badge shows the price of the next one (at times free).\n"
     "BUY EXTRA takes it; CANCEL ends the hand and collects."
     "|Quando falta uma bola para qualquer prêmio menos V e\n"
     "LINHA, a máquina oferece até onze bolas extras, uma de\n"
     "cada vez. O selo mostra o preço da próxima (às vezes é\n"
     "grátis). BOLA EXTRA compra; CANCELAR encerra e recebe."
     "|Si a un cartón le falta una bola para un premio que no\n"
     "sea V ni LÍNEA, la máquina ofrece hasta once bolas extra,\n"
     "una a una. La etiqueta muestra el precio de la próxima (a\n"
     "veces gratis). EXTRA la compra; CANCELAR termina y cobra."},
    {"COVERED BALL|BOLA COBERTA|BOLA CUBIERTA",
     "While a card is one ball short of BINGO, each extra ball\n"
     "arrives covered: press SCRATCH to rub the cover off."
     "|Enquanto falta uma bola para o BINGO, cada bola extra\n"
     "chega coberta: aperte FILAR para raspar a cobertura."
     "|Mientras a un cartón le falta una bola para el BINGO,\n"
     "cada bola extra llega cubierta: pulse ARAÑAR para verla."},
    {"JACKPOT|JACKPOT|JACKPOT",
     "Every stake feeds the jackpot. Complete a full card (BINGO)\n"
     "within the first thirty balls and the jackpot is yours."
     "|Cada aposta aumenta o jackpot. Complete a cartela cheia\n"
     "(BINGO) nas primeiras trinta bolas e o jackpot é seu."
     "|Cada apuesta hace crecer el jackpot. Llene un cartón\n"
     "(BINGO) en las primeras treinta bolas y el jackpot es suyo."},
    {"AUTOMATIC PLAY|JOGO AUTOMÁTICO|JUEGO AUTOMÁTICO",
     "AUTO plays hand after hand by itself. Below, choose how\n"
     "far it buys extra balls: it keeps buying while the hand has\n"
     "fewer balls than the number set (30: none, 40: up to ten)."
     "|AUTO joga uma rodada após a outra sozinho. Abaixo, escolha\n"
     "até onde ele compra bolas extras: compra enquanto a rodada\n"
     "tem menos bolas que o número (30: nenhuma, 40: até dez)."
     "|AUTO juega una partida tras otra solo. Abajo, elija hasta\n"
     "dónde compra bolas extra: compra mientras la partida tenga\n"
     "menos bolas que el número (30: ninguna, 40: hasta diez)."},
}};

constexpr int32_t kGridColumns = 4;
constexpr float kGridPitchX = 215.0f;
constexpr float kGridPitchY = 194.0f;
constexpr float kGridTop = 178.0f;
constexpr float kBetLineY = kPanelHeight * 0.5f - 92.0f;
constexpr float kMiniCell = 24.0f;
constexpr float kMiniPitch = 27.0f;
constexpr Color kMiniLit = Color::FromRgb(0xFFC83D);
constexpr Color kMiniDark = Color::FromRgb(0x323A72);
constexpr Color kMiniPlate = Color::FromRgb(0x12163A);

// The number of lines of the longest piece of a multi-language text.
int32_t MostLines(std::string_view text) {
    // Both start at 1 because a piece without a '\n' is still one line, and so is an empty text.
    int32_t most = 1;
    int32_t lines = 1;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
        } else if (c == '|') {
            // A new language's piece starts its own count, while most keeps the longest so far:
            // "a\nb|c" gives 2.
            lines = 1;
        }
        most = std::max(most, lines);
    }
    return most;
}

// The rules panel; sections gets each section's heading and body.
Element& AddRules(Element& root, SpriteCatalog& sprites,
                  std::vector<std::array<Element*, 2>>& sections) {
    Element& panel = root.AddChild("rules");
    panel.image = Image{sprites.Load("dialog_bg"), kShellWhite};
    panel.SetPosition(kRulesX, kPanelY);
    panel.SetSize(kPanelWidth, kPanelHeight);
    constexpr TextAlign kLeftTop{TextAlign::Horizontal::Left, TextAlign::Vertical::Top};
    // The upper edge of whatever comes next, 354 at first. For the first section the heading is
    // centred at 334, top falls to 314, five body lines take 145 and are centred at 241.5, and top
    // ends at 157 after the gap.
    float top = kPanelHeight * 0.5f - 26.0f;
    for (const Section& s : kSections) {
        Element& heading =
            AddStaticText(panel, "heading", s.heading, kHeadingFont, kShellGold, 0.0f,
                          top - kHeadingHeight * 0.5f, kTextWidth, kHeadingHeight, kLeftTop);
        heading.shadow = Effect{kShellShadow, {2.0f, -2.0f}};
        top -= kHeadingHeight;
        // The longest language sets the height, so the layout is the same in all three. The bodies
        // have 5, 4, 2, 2 and 3 lines, and the last one ends at -358, above the panel's lower edge
        // at -380; one more line of 29 would run past it.
        const float height = static_cast<float>(MostLines(s.body)) * kBodyLine;
        Element& body = AddStaticText(panel, "body", s.body, kBodyFont, kShellCream, 0.0f,
                                      top - height * 0.5f, kTextWidth, height, kLeftTop);
        top -= height + kSectionGap;
        // Kept in the order of kSections: BuildHelpScreen deals them out to pages by index.
        sections.push_back({&heading, &body});
    }
    return panel;
}

// The first pattern of prize kind k: the one the pattern table lists first for it.
uint32_t FirstMaskOf(int32_t kind) {
    // A row is a mask followed by its kind. Moving rows within the table can change the picture
    // shown for a prize.
    for (const auto& row : SlotConf::prizeMask) {
        if (static_cast<int32_t>(row[1]) == kind) {
            return row[0];
        }
    }
    // A kind without a row: AddPattern then draws all its cells dark.
    return 0;
}

// Draws one card pattern as 15 small cells on a plate centred at y in parent. Bit n of mask is
// cell n, counted along rows of five from the upper left; bits from 15 up are ignored.
void AddPattern(Element& parent, SpriteCatalog& sprites, uint32_t mask, float y) {
    Element& plate = parent.AddChild("pattern");
    plate.image = Image{sprites.Load("mini_cell"), kMiniPlate};
    plate.SetPosition(0.0f, y);
    plate.SetSize(5.0f * kMiniPitch + 14.0f, 3.0f * kMiniPitch + 14.0f);
    for (int32_t cell = 0; cell < 15; ++cell) {
        Element& c = plate.AddChild("cell");
        const bool lit = (mask >> cell & 1u) != 0;
        c.image = Image{sprites.Load("mini_cell"), lit ? kMiniLit : kMiniDark};
        // Column and row are cell % 5 and cell / 5: cell 0 lands at (-54, 27), cell 7 in the
        // middle at (0, 0) and cell 14 at (54, -27).
        c.SetPosition(static_cast<float>(cell % 5 - 2) * kMiniPitch,
                      static_cast<float>(1 - cell / 5) * kMiniPitch);
        c.SetSize(kMiniCell, kMiniCell);
    }
}

// Builds the prize panel and gives help pointers to its changing figures. Those written here
// belong together: a bet of 1 and prizeTable's entries unmultiplied.
Element& AddPrizes(Element& root, SpriteCatalog& sprites, HelpCtrl& help) {
    Element& panel = root.AddChild("prizes");
    panel.image = Image{sprites.Load("dialog_bg"), kShellWhite};
    panel.SetPosition(kPrizesX, kPanelY);
    panel.SetSize(kPanelWidth, kPanelHeight);

    AddStaticText(panel, "title", "PRIZES PER CARD|PRÊMIOS POR CARTELA|PREMIOS POR CARTÓN", 38.0f,
                  kShellGold, 0.0f, kPanelHeight * 0.5f - 45.0f, kTextWidth, 50.0f)
        .shadow = Effect{kShellShadow, {3.0f, -3.0f}};
    AddStaticText(panel, "betLabel", "AT A BET OF|COM APOSTA DE|CON APUESTA DE", 28.0f, kShellCream,
                  -215.0f, kBetLineY, 420.0f, 40.0f,
                  {TextAlign::Horizontal::Right, TextAlign::Vertical::Middle});
    Element& bet = AddStaticText(panel, "txtBet", "1", 34.0f, kShellGold, 90.0f, kBetLineY, 160.0f,
                                 40.0f, {TextAlign::Horizontal::Left, TextAlign::Vertical::Middle});
    help.txtBet = &bet;

    for (int32_t k = 0; k < HelpCtrl::kPrizeKinds; ++k) {
        Element& cell = panel.AddChild("prize");
        // 1.5 is half of the last column's index, 3, so the columns are centred: -322.5, -107.5,
        // 107.5 and 322.5. It has to change with kGridColumns. Kind 5 stands in column 1, row 1,
        // at (-107.5, -16).
        const float x = (static_cast<float>(k % kGridColumns) - 1.5f) * kGridPitchX;
        const float y = kGridTop - static_cast<float>(k / kGridColumns) * kGridPitchY;
        cell.SetPosition(x, y);
        AddPattern(cell, sprites, FirstMaskOf(k), 34.0f);
        AddStaticText(cell, "name", kPrizeKindNames[static_cast<size_t>(k)], 20.0f, kShellCream,
                      0.0f, -38.0f, kGridPitchX - 6.0f, 28.0f);
        Element& value = AddStaticText(cell, "value",
                                       std::to_string(SlotConf::prizeTable[static_cast<size_t>(k)]),
                                       32.0f, kShellGold, 0.0f, -72.0f, kGridPitchX - 6.0f, 38.0f);
        value.shadow = Effect{kShellShadow, {2.0f, -2.0f}};
        // Indexed by kind, like prizeTable and kPrizeKindNames, so the three must keep the same
        // order.
        help.txtPrizeValue[static_cast<size_t>(k)] = &value;
    }
    AddStaticText(panel, "note",
                  "A bigger pattern pays instead of the smaller ones inside it."
                  "|Um padrão maior paga no lugar dos menores contidos nele."
                  "|Una figura mayor paga en lugar de las menores que contiene.",
                  21.0f, kShellCream, 0.0f, -kPanelHeight * 0.5f + 38.0f, kTextWidth, 32.0f);
    return panel;
}

}  // namespace

// The button handlers keep main's address, so main has to live as long as the buttons can be
// pressed.
HelpScreen BuildHelpScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main) {
    HelpScreen screen;
    Element& root = AddShellScreenRoot(parent, sprites, "screenHelp");
    screen.root = &root;
    HelpCtrl& help = root.AddObject<HelpCtrl>();
    screen.helpCtrl = &help;
    main.screenHelp = &root;
    main.help = &help;

    AddStaticText(root, "title", "HOW TO PLAY|COMO JOGAR|CÓMO JUGAR", 64.0f, kShellGold, 0.0f,
                  483.0f, 1400.0f, 80.0f)
        .outline = Effect{kShellRim, {3.0f, -3.0f}};
    std::vector<std::array<Element*, 2>> sections;
    Element& rules = AddRules(root, sprites, sections);
    Element& prizes = AddPrizes(root, sprites, help);

    // The automatic extra-ball limit along the bottom.
    constexpr float y = -386.0f;
    // The row's edges from left to right: label -910 to -270, down button -235 to -135, box -125
    // to 25, up button 35 to 135, unit 150 to 350, stops 350 to 590, continue 605 to 905. Its
    // tallest buttons reach up to -330, 5 below the panels.
    Element& extraLabel = AddStaticText(
        root, "extraLabel",
        "AUTO BUYS EXTRA BALLS\nUP TO A HAND OF|AUTO COMPRA BOLAS EXTRAS\nATÉ UMA RODADA "
        "DE|AUTO COMPRA BOLAS EXTRA\nHASTA UNA PARTIDA DE",
        28.0f, kShellCream, -590.0f, y, 640.0f, 80.0f,
        {TextAlign::Horizontal::Right, TextAlign::Vertical::Middle});
    HelpCtrl* h = &help;
    screen.btExtraDown =
        &AddShellButton(root, sprites, "btExtraDown", kButtonSettingStep, "−", 64.0f, -185.0f, y,
                        100.0f, 100.0f, [h] { h->OnClickExtra(false); });
    Element& box = root.AddChild("extraBox");
    box.image = Image{sprites.Load("counter_bg"), kShellWhite};
    box.SetPosition(-50.0f, y);
    box.SetSize(150.0f, 90.0f);
    Element& value = box.AddChild("txtExtraAuto");
    // The first text comes from the controller's own value, so the box and the looks of both step
    // buttons agree from the start. The number counts the whole hand's balls, the first thirty
    // included.
    value.text = Text{std::to_string(help.extraAuto), 54.0f, kShellGold, {}};
    value.SetSize(150.0f, 90.0f);
    help.txtExtraAuto = &value;
    screen.btExtraUp = &AddShellButton(root, sprites, "btExtraUp", kButtonSettingStep, "+", 64.0f,
                                       85.0f, y, 100.0f, 100.0f, [h] { h->OnClickExtra(true); });
    // At either end of the limit a step changes nothing: that button looks it.
    screen.btExtraDown->AddObject<ButtonLook>(
        [h] { return h->extraAuto > HelpCtrl::kExtraAutoMin; });
    screen.btExtraUp->AddObject<ButtonLook>([h] { return h->extraAuto < HelpCtrl::kExtraAutoMax; });
    Element& extraUnit =
        AddStaticText(root, "extraUnit", "BALLS|BOLAS|BOLAS", 32.0f, kShellCream, 250.0f, y, 200.0f,
                      60.0f, {TextAlign::Horizontal::Left, TextAlign::Vertical::Middle});

    MainCtrl* m = &main;
    screen.btContinue =
        &AddShellButton(root, sprites, "btContinue", kButtonBack, "CONTINUE|CONTINUAR|CONTINUAR",
                        40.0f, 755.0f, y, 300.0f, 112.0f, [m] { m->OnClickHelpNextPage(); });
    screen.btAutoStops = &AddShellButton(
        root, sprites, "btAutoStops", kButtonGo, "AUTO\nSTOPS|PARADAS\nDO AUTO|PARADAS\nDEL AUTO",
        28.0f, 470.0f, y, 240.0f, 112.0f, [m] { m->OnClickAutoStops(false); });
    // The rules panel is on two pages because the sections of both stand in it; the pages differ
    // in which headings and bodies they list.
    std::vector<Element*> first{&rules};
    std::vector<Element*> second{&rules,           &extraLabel, screen.btExtraDown, &box,
                                 screen.btExtraUp, &extraUnit,  screen.btAutoStops};
    // Sections 0 and 1 go to the first page and 2 to 4 to the second, heading and body together. A
    // section inserted early in kSections shifts this split.
    for (size_t s = 0; s < sections.size(); ++s) {
        for (Element* e : sections[s]) {
            (s < 2 ? first : second).push_back(e);
        }
    }
    // Where the screen is read a page at a time: the first sections of the rules, the last ones
    // with the automatic extra-ball limit they speak of, then the prizes.
    AddScreenPages(root, sprites, {first, second, {&prizes}}, &screen.btPrevious, &screen.btNext);
    // Has to follow AddScreenPages, which sets btPrevious and btNext; before that they are null.
    // The list gives the Tab order, starting with the way back.
    screen.focus = &AddKeyFocus(root, sprites,
                                {screen.btContinue, screen.btExtraDown, screen.btExtraUp,
                                 screen.btAutoStops, screen.btPrevious, screen.btNext});
    return screen;
}

}  // namespace bingo
