/*
 * Assembles the big display as one framed panel with its pictures stacked on a shared centre at
 * the left and its messages on another at the right. Elements of one stack overlap, so their
 * visibility decides what is seen. The order of the calls fixes the child indexes, so a new child
 * placed between existing ones shifts the ones after it. The controller is attached once the tree
 * is complete.
 */
#include "layout/DisplayLayout.h"

#include <string>

#include "layout/ElementParts.h"
#include "play/TextLang.h"

namespace bingo {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kGold = Color::FromRgb(0xFFD24A);
constexpr Color kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kTextRim{0.0f, 0.1f, 0.0f, 0.85f};

// Differs from the AddImage of ElementParts by taking no sprite; the argument count picks between
// the two.
Element& AddImage(Element& parent, const char* name, float x, float y, float w, float h) {
    Element& e = parent.AddChild(name);
    e.image = Image{};
    e.SetPosition(x, y);
    e.SetSize(w, h);
    return e;
}

Element& AddShadow(Element& e) {
    // The y axis points up, so the negative y drops the shadow below the text. The element is
    // returned so that calls can be chained.
    e.shadow = Effect{kTextShadow, {3.0f, -3.0f}};
    return e;
}

}  // namespace

BigDisplayCtrl& BuildBigDisplay(Element& parent, SpriteCatalog& sprites) {
    Element& display = parent.AddChild("bigDisplay");
    display.SetPosition(kDisplayX, kDisplayY);
    display.SetSize(kDisplayWidth, kDisplayHeight);
    display.image = Image{sprites.Load("display_bg"), kWhite};

    // The two halves stay apart inside the panel's -272 to 272: the widest picture, the 240 badge,
    // spans -250 to -10, and the messages span 11 to 261.
    constexpr float px = kDisplayPictureX;
    constexpr float ball = kDisplayBallSize;
    constexpr float mx = kDisplayMessageX;
    constexpr float mw = kDisplayMessageSize;

    // The picture layer; the controller sets its sprites from the catalogue.
    AddImage(display, "bolin", px, 0.0f, ball, ball);
    // The number is a child of the ball, so it moves with it.
    Element& bigBall = AddImage(display, "bigBall", px, 0.0f, ball, ball);
    AddText(bigBall, "bigBalNum", "", 104.0f, BigDisplayCtrl::kNumberBlack, 0.0f, -4.0f, ball,
            ball);
    Element& extra = AddImage(display, "extra", px, 0.0f, kDisplayBadgeWidth, kDisplayBadgeHeight);
    // Dark rim: the price blinks green. The priced badge names its number a price; the free
    // one says FREE where a 0 would stand.
    AddText(extra, "extraValue", "", 56.0f, kWhite, 0.0f, -14.0f, kDisplayBadgeWidth,
            kDisplayBadgeHeight - 44.0f)
        .outline = Effect{kTextRim, {2.0f, -2.0f}};
    // The word's box spans 17 to 51 and the price's box -52 to 24, both within the badge's -60 to
    // 60, so the word reads as a heading over the number.
    Element& priceWord = AddStaticText(extra, "priceWord", "PRICE|PREÇO|PRECIO", 26.0f, kWhite,
                                       0.0f, 34.0f, kDisplayBadgeWidth - 40.0f, 34.0f);
    priceWord.text->bold = true;
    priceWord.outline = Effect{kTextRim, {2.0f, -2.0f}};
    Element& free = AddStaticText(extra, "freeWord", "FREE|GRÁTIS|GRATIS", 50.0f, kWhite, 0.0f,
                                  0.0f, kDisplayBadgeWidth - 30.0f, kDisplayBadgeHeight - 20.0f);
    free.text->bold = true;
    free.outline = Effect{kTextRim, {2.0f, -2.0f}};
    // Shares the ball's centre and size to cover it fully, and is added later because later
    // children are drawn over earlier ones.
    AddImage(display, "scratch", px, 0.0f, ball, ball);

    // The message layer.
    AddShadow(AddStaticText(display, "msgDroping", "GOOD\nLUCK!|BOA\nSORTE!|¡BUENA\nSUERTE!", 50.0f,
                            kWhite, mx, 0.0f, mw, mw));
    Element& play = AddStaticText(display, "msgPlay", "PRESS\nPLAY|APERTE\nJOGAR|PULSE\nJUGAR",
                                  56.0f, BigDisplayCtrl::kPlayYellow, mx, 0.0f, mw, mw);
    // Text and rim take their colours from the controller's constants, so a change there also
    // changes the look built here.
    play.outline = Effect{BigDisplayCtrl::kPlayOutlineOn, {3.0f, -3.0f}};

    // The price stands once, on the badge: the message's copy of it is kept out of sight.
    Element& msgExtra = display.AddChild("msgExtra");
    msgExtra.SetPosition(mx, 0.0f);
    msgExtra.SetSize(mw, mw);
    // Built although hidden, because it holds child index 0 and the label has to be child 1.
    AddShadow(AddText(msgExtra, "msgExtraValue", "", 72.0f, kYellow, 0.0f, -40.0f, mw, 90.0f))
        .Hide();
    AddShadow(AddStaticText(msgExtra, "label", "EXTRA\nBALL|BOLA\nEXTRA|BOLA\nEXTRA", 50.0f, kGold,
                            0.0f, 0.0f, mw, mw));

    // The label comes first here and the amount second, the reverse of msgExtra. The label spans
    // 30 to 90 and the amount -85 to 5, so they do not touch.
    Element& msgPay = display.AddChild("msgPay");
    msgPay.SetPosition(mx, 0.0f);
    msgPay.SetSize(mw, mw);
    AddStaticText(msgPay, "label", "WIN|GANHO|PREMIO", 44.0f, kGold, 0.0f, 60.0f, mw, 60.0f);
    AddShadow(AddText(msgPay, "msgPayValue", "", 72.0f, kYellow, 0.0f, -40.0f, mw, 90.0f));

    return display.AddObject<BigDisplayCtrl>();
}

}  // namespace bingo
