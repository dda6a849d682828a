/*
 * Builds the credit screen's element tree and leaves pointers to its parts in two places: the
 * MainCtrl, which later writes the texts, and the returned CreditScreen, which callers use to
 * reach the buttons. Panels, captions and buttons come from the shared shell helpers, and each
 * button's handler forwards to a MainCtrl method. The key focus is added last because its list is
 * made from the finished buttons.
 */
#include "layout/CreditLayout.h"

#include "layout/ButtonColours.h"
#include "layout/ElementParts.h"
#include "layout/MenuLayout.h"

namespace bingo {
namespace {

// The offers are mirrored at -430 and 430. At 780 wide each inner edge lies 40 units from the
// middle, which leaves a gap of 80.
constexpr float kOfferX = 430.0f;
constexpr float kOfferY = 95.0f;
constexpr float kOfferWidth = 780.0f;
constexpr float kOfferHeight = 320.0f;
constexpr float kOfferButtonWidth = 580.0f;
constexpr float kOfferButtonHeight = 170.0f;
constexpr float kPackageY = -245.0f;
constexpr float kPackagePitch = 352.0f;
constexpr float kPackageWidth = 330.0f;
constexpr float kPackageHeight = 140.0f;

// An offer: a panel with its heading and a button whose caption the controller writes.
Element& AddOffer(Element& root, SpriteCatalog& sprites, const char* name, float x,
                  const char* heading, const char* sprite, std::function<void()> onClick) {
    // Returns the button and not the panel, because the controller needs the button and its
    // caption. The caption starts empty.
    Element& panel = root.AddChild(name);
    panel.image = Image{sprites.Load("dialog_bg"), kShellWhite};
    panel.SetPosition(x, kOfferY);
    panel.SetSize(kOfferWidth, kOfferHeight);
    AddStaticText(panel, "heading", heading, 34.0f, kShellGold, 0.0f, 112.0f, kOfferWidth - 60.0f,
                  50.0f)
        .shadow = Effect{kShellShadow, {2.0f, -2.0f}};
    Element& button = AddShellButton(panel, sprites, "button", sprite, "", 40.0f, 0.0f, -30.0f,
                                     kOfferButtonWidth, kOfferButtonHeight, std::move(onClick));
    return button;
}

}  // namespace

CreditScreen BuildCreditScreen(Element& parent, SpriteCatalog& sprites, MainCtrl& main) {
    CreditScreen screen;
    Element& root = AddShellScreenRoot(parent, sprites, "screenMoreCredit");
    screen.root = &root;
    main.screenMoreCredit = &root;
    // The click handlers copy this pointer and run long after this function has returned, so main
    // must outlive the screen.
    MainCtrl* m = &main;

    AddStaticText(root, "title", "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS", 72.0f, kShellGold, 0.0f,
                  475.0f, 1400.0f, 90.0f)
        .outline = Effect{kShellRim, {3.0f, -3.0f}};

    // The balance.
    AddStaticText(root, "credLabel", "YOUR CREDITS|SEUS CRÉDITOS|TUS CRÉDITOS", 40.0f, kShellCream,
                  -330.0f, 345.0f, 560.0f, 60.0f,
                  {TextAlign::Horizontal::Right, TextAlign::Vertical::Middle});
    // The label's right edge is at -330 + 280 = -50 and the box's left edge at 200 - 210 = -10, so
    // the right-aligned label ends 40 units short of the box.
    Element& box = root.AddChild("credBox");
    box.image = Image{sprites.Load("counter_bg"), kShellWhite};
    box.SetPosition(200.0f, 345.0f);
    box.SetSize(420.0f, 110.0f);
    Element& cred = box.AddChild("txtCred");
    cred.text = Text{"0", 64.0f, Color::FromRgb(0x7CFF6B), {}};
    cred.SetSize(400.0f, 110.0f);
    main.txtCred = &cred;

    // The two offers.
    Element& free = AddOffer(root, sprites, "freeOffer", -kOfferX,
                             "FREE EVERY 12 HOURS|GRÁTIS A CADA 12 HORAS|GRATIS CADA 12 HORAS",
                             kButtonMain, [m] { m->OnFreeCredits(); });
    screen.btFree = &free;
    main.btFreeObj = &free;
    // Child 0 of a shell button is taken as its caption, here and for the packages, so the caption
    // has to stay the button's first child.
    main.btFreeText = free.Child(0);
    Element& video =
        AddOffer(root, sprites, "videoOffer", kOfferX, "WATCH AND WIN|ASSISTA E GANHE|MIRA Y GANA",
                 kButtonOffer, [m] { m->OnVideoReward(); });
    screen.btVideo = &video;
    main.btVideoObj = &video;
    main.btVideoText = video.Child(0);

    // The five packages. Nothing is sold: a press is only noted in the debug log, so they are
    // drawn as buttons that do nothing, and say why.
    AddStaticText(root, "packages", "CREDIT PACKAGES|PACOTES DE CRÉDITOS|PAQUETES DE CRÉDITOS",
                  36.0f, kShellGold, 0.0f, -105.0f, 1400.0f, 50.0f)
        .shadow = Effect{kShellShadow, {2.0f, -2.0f}};
    AddStaticText(root, "notSold",
                  "NOTHING IS SOLD IN THIS VERSION|NADA É VENDIDO NESTA VERSÃO|NADA SE VENDE EN "
                  "ESTA VERSIÓN",
                  28.0f, kShellCream, 0.0f, -148.0f, 1400.0f, 40.0f);
    for (int32_t i = 0; i < MainCtrl::kPackages; ++i) {
        // Subtracting 2 centres a row of five: i = 0 gives -704, i = 2 gives 0 and i = 4 gives
        // 704. Another package count needs another middle index.
        const float x = (static_cast<float>(i) - 2.0f) * kPackagePitch;
        // The handler copies i, so each button reports its own package index.
        Element& buy = AddShellButton(root, sprites, "btBuy", kButtonOffer, "", 30.0f, x, kPackageY,
                                      kPackageWidth, kPackageHeight, [m, i] { m->OnBuyCredit(i); });
        // Only the look changes; the click handler given above stays attached.
        buy.button->looksDisabled = true;
        screen.btBuy[static_cast<size_t>(i)] = &buy;
        main.btBuyText[static_cast<size_t>(i)] = buy.Child(0);
    }

    screen.btBack =
        &AddShellButton(root, sprites, "btBack", kButtonBack, "MENU|MENU|MENÚ", 44.0f, 0.0f,
                        -385.0f, 320.0f, 96.0f, [m] { m->OnClickMainMenuFromCredit(); });
    // The list runs down the screen: offers, packages from left to right, then the way back. It
    // copies the pointers, so every button must be built before this point.
    std::vector<Element*> buttons{screen.btFree, screen.btVideo};
    buttons.insert(buttons.end(), screen.btBuy.begin(), screen.btBuy.end());
    buttons.push_back(screen.btBack);
    screen.focus = &AddKeyFocus(root, sprites, std::move(buttons));
    return screen;
}

}  // namespace bingo
