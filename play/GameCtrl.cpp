/*
 * Drives the play screen: it finds the views under the layout's holders, copies the state of slot
 * into them and decides how buttons and captions look. OnCreate sets up in a fixed order: views
 * first, then the slot with the player's choices, then the first repaint. Later repaints read slot
 * for the hand and show for the phase. They write through small helpers that skip missing
 * elements, so an incomplete layout leaves gaps on the screen.
 */
#include "play/GameCtrl.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "play/Dimming.h"
#include "play/Language.h"
#include "play/PlayTracks.h"
#include "play/TextLang.h"

namespace bingo {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kNumberWhite = kWhite;
constexpr Color kNumberBlack{0.0f, 0.0f, 0.0f, 1.0f};

constexpr float kFontLarge = 48.0f;
constexpr float kFontMiddle = 38.0f;
constexpr float kFontSmall = 32.0f;
constexpr float kCancelWidth = 0.9f;

}  // namespace

GameCtrl::GameCtrl(const Services& services, SpriteCatalog& sprites)
    : slot(services), language(services.language), sprites_(&sprites), clock_(services.clock) {}

void GameCtrl::OnCreate() {
    // Comes first because the cards and the big display are handed resources in their Init.
    resources.LoadAll(*sprites_);
    GetBalls();
    GetDisplay();
    GetButtons();
    GetCards();
    SetCalm(calm_);  // the cards and the panel are found now
    // Has to precede the repaints below, which read credit, state and card numbers from the slot.
    GetSlot();
    CreateTrack();
    if (miniCtrl != nullptr) {
        miniCtrl->Init(slot);
        miniCtrl->UpdateBet();
    }
    if (bigDisplay != nullptr) {
        bigDisplay->Init(resources);
    }
    UpdateDisplay();
    UpdateJackOpen();
    UpdateButtons();
    ResetCards();
    SetSpeed(choices != nullptr && choices->choices.speed ? *choices->choices.speed : kSpeedStart);
    if (Element* panel = AdPanel()) {
        panel->Hide();
    }
    if (bigDisplay != nullptr) {
        bigDisplay->SetBolin();
    }
    for (Element* marker : {freeExtra, extraBlue, objHeart, pausedMark, scratchPrompt}) {
        if (marker != nullptr) {
            marker->Hide();
        }
    }
    if (noCredit != nullptr) {
        noCredit->Hide();
    }
    if (winShow != nullptr) {
        winShow->cards = bingoCards;
        winShow->audioCtrl = audioCtrl;
        // Holds the address of the member, so a later SetCalm reaches winShow without being passed
        // on again.
        winShow->style = &celebration;
        winShow->language = language;
        winShow->End();
    }
    // Comes last, so the resumed hand is drawn over cards already reset to unplayed and markers
    // already hidden.
    if (showResumed_) {
        show.ShowResumed();
    }
}

// Reaches only the cards already found: a call before OnCreate leaves calm_ set, and OnCreate
// passes it on after GetCards.
void GameCtrl::SetCalm(bool on) {
    calm_ = on;
    celebration = on ? CelebrationStyle::Calm() : CelebrationStyle::Lively();
    for (BingoCard* card : bingoCards) {
        if (card != nullptr) {
            card->calm = on;
        }
    }
    if (miniCtrl != nullptr) {
        miniCtrl->calm = on;
    }
}

void GameCtrl::RemapReferences(const CloneMap& map) {
    static_cast<void>(map);
    show.Serve(*this);
}

// Takes the holder's first child as ball 0 and clones it for the other views, so the layout needs
// just one ball. Without that child or its BingoBall no view is set. The clones are parked at
// ballRestPos, while ball 0 keeps its layout position until UpdateBallNumbers is called with
// rePos.
void GameCtrl::GetBalls() {
    if (ballHolder == nullptr) {
        return;
    }
    Element* first = ballHolder->Child(0);
    BingoBall* view = first != nullptr ? first->FindObject<BingoBall>() : nullptr;
    if (view == nullptr) {
        return;
    }
    ball[0] = view;
    for (int32_t k = 1; k < kBallViews; ++k) {
        Element& copy = first->CloneInto(*ballHolder);
        copy.SetPosition(ballRestPos.x, ballRestPos.y, ballRestPos.z);
        ball[static_cast<size_t>(k)] = copy.FindObject<BingoBall>();
    }
    // A parked ball waits off the screen's design; a window wider than it would show it.
    for (BingoBall* parked : ball) {
        if (parked != nullptr) {
            parked->GetElement().Hide();
        }
    }
}

void GameCtrl::GetDisplay() {
    if (displayHolder == nullptr) {
        return;
    }
    // The children are taken by position, so their order in the layout must stay as it is read
    // here.
    credit = displayHolder->Child(0);
    bet = displayHolder->Child(1);
    prize = displayHolder->Child(2);
    jackpot = displayHolder->Child(3);
    ballCount = displayHolder->Child(4);
    goodTotal = displayHolder->Child(5);
    SetCounterText(goodTotal, "");
    SetCounterText(ballCount, "0");
}

void GameCtrl::GetButtons() {
    if (buttonsHolder == nullptr) {
        return;
    }
    // The order of the children has to match IndexOf, which SetButton and SetCaption use to pick
    // from these lists. The first kCaptions buttons carry their text as first child.
    for (int32_t i = 0; i < kButtons; ++i) {
        Element* button = buttonsHolder->Child(i);
        buttonList[static_cast<size_t>(i)] = button;
        if (i < kCaptions) {
            buttonText[static_cast<size_t>(i)] = button != nullptr ? button->Child(0) : nullptr;
        }
    }
}

void GameCtrl::GetCards() {
    if (cardHolder == nullptr) {
        return;
    }
    for (int32_t i = 0; i < kCards; ++i) {
        Element* child = cardHolder->Child(i);
        BingoCard* card = child != nullptr ? child->FindObject<BingoCard>() : nullptr;
        bingoCards[static_cast<size_t>(i)] = card;
        if (card != nullptr) {
            card->Init(resources, i);
        }
    }
}

void GameCtrl::UpdateDisplay() {
    UpdateDisplay(slot.data.credit, 0);
}

void GameCtrl::UpdateDisplay(int32_t credVal, uint32_t prizeVal) {
    SetCounter(credit, credVal);
    SetCounter(bet, slot.GetPrice());
    SetCounter(prize, prizeVal);
    // Drops the last two digits of jackpot1; JackpotString reads the rest as hundredths, so
    // 1234500 becomes 12345 and shows as 123.45 in English.
    jackpotText(static_cast<int32_t>(slot.data.jackpot1 / 100u));
}

void GameCtrl::jackpotText(int32_t value) {
    SetCounterText(jackpot, JackpotString(value, language.GetLanguageId()));
}

std::string GameCtrl::JackpotString(int32_t value, int32_t languageId) {
    const int32_t whole = value / 100;
    const int32_t cents = value % 100;
    const char mark = languageId == Language::kEnglish ? '.' : ',';
    char buffer[48];
    // From 1000 whole units on, the thousands are split off, and %03d keeps the inner zeros:
    // 100500 gives 1, 005 and 00, so 1,005.00 in English.
    if (value >= 100000) {
        std::snprintf(buffer, sizeof buffer, "%d,%03d%c%02d", value / 100000, whole % 1000, mark,
                      cents);
    } else {
        std::snprintf(buffer, sizeof buffer, "%d%c%02d", whole, mark, cents);
    }
    return buffer;
}

void GameCtrl::UpdateJackOpen() {
    if (jackpot != nullptr && jackpot->text) {
        jackpot->text->color = kWhite;
    }
}

// Derives the setup, Extra and Play buttons from the slot's state, which tells whether the extra
// phase is open, and the show's phase, which tells whether balls are dropping. The branches cover
// a screen at rest, the main drop and the extra drop. The result also depends on pauseDrop and
// scretchBall, so a change of any of these shows only after another call.
void GameCtrl::UpdateButtons() {
    constexpr PlayButton kExtra = PlayButton::Extra;
    constexpr PlayButton kPlay = PlayButton::Play;
    const bool extraPhase = slot.data.state == SlotState::EXTRA;
    const ShowPhase phase = show.Phase();
    const bool dropping = phase == ShowPhase::DROP || phase == ShowPhase::DROP_EXTRA;
    SetCaption(PlayButton::Bet, kCaptionBet, 0.0f);
    SetCaption(PlayButton::Cards, kCaptionCards, 0.0f);
    SetCaption(PlayButton::CardNumbers, kCaptionCardNumbers, 0.0f);
    for (const PlayButton setup : {PlayButton::Bet, PlayButton::Cards, PlayButton::CardNumbers}) {
        SetButton(setup, !dropping && !extraPhase);
    }
    // Off in both kinds of drop, but turned on again in the last branch when scretchBall is 0 or
    // more.
    SetButton(kExtra, !dropping);

    Element* playCaption = buttonText[static_cast<size_t>(IndexOf(kPlay))];
    auto setWidth = [playCaption](float width) {
        if (playCaption != nullptr) {
            playCaption->SetScale(width, 1.0f, 1.0f);
        }
    };
    if (!dropping) {
        SetButton(kPlay, true);
        if (!extraPhase) {
            SetCaption(kExtra, kCaptionTurbo, kFontLarge);
            SetCaption(kPlay, kCaptionPlay, kFontLarge);
            setWidth(1.0f);
        } else {
            // A free ball is taken, not bought.
            SetCaption(kExtra, slot.extraPrice == 0 ? kCaptionFreeBall : kCaptionBuyExtra,
                       kFontLarge);
            SetCaption(kPlay, kCaptionCancel, kFontSmall);
            // The scale stays on the element, so the other branches that leave Play pressable set
            // it back to 1.
            setWidth(kCancelWidth);
        }
    } else if (phase == ShowPhase::DROP) {
        SetCaption(kExtra, kCaptionTurbo, kFontLarge);
        SetButton(kPlay, true);
        SetCaption(kPlay, pauseDrop ? kCaptionDrop : kCaptionPause, kFontMiddle);
        setWidth(1.0f);
    } else {
        SetButton(kPlay, false);
        if (scretchBall < 0) {
            SetCaption(kExtra, kCaptionBuyExtra, kFontLarge);
        } else {
            SetButton(kExtra, true);
            SetCaption(kExtra, kCaptionScratch, kFontMiddle);
        }
    }
    ShowPrompts();
}

void GameCtrl::ShowPrompts() {
    const ShowPhase phase = show.Phase();
    if (pausedMark != nullptr) {
        // The phase is tested along with the flag, so a pauseDrop still set outside the main drop
        // does not show the mark.
        pausedMark->SetShown(phase == ShowPhase::DROP && pauseDrop);
    }
    if (scratchPrompt != nullptr) {
        scratchPrompt->SetShown(phase == ShowPhase::DROP_EXTRA && WaitsForScratch());
    }
}

// Folds the paid patterns of the open cards into one mask of prize kinds. Bit j of maskMaskId
// stands for pattern j, and prizeMask[j][1] gives the bit of its kind. Patterns of one kind share
// a bit, also across cards: if patterns 3 and 4 both had kind 2, the result would be 1 << 2 = 4.
uint32_t GameCtrl::PaidKinds() const {
    uint32_t kinds = 0;
    for (int32_t m = 0; m < slot.data.cardOpen && m < kCards; ++m) {
        const uint32_t patterns = slot.result.cards[static_cast<size_t>(m)].maskMaskId;
        for (size_t j = 0; j < SlotConf::prizeMask.size(); ++j) {
            if ((patterns >> j & 1u) != 0) {
                kinds |= 1u << SlotConf::prizeMask[j][1];
            }
        }
    }
    return kinds;
}

void GameCtrl::EndWinShow() {
    if (winShow != nullptr) {
        winShow->End();
    }
}

void GameCtrl::DimOffer(bool dimmed) {
    SetDimmed(extraBlue, dimmed);
    SetDimmed(goodTotal, dimmed);
    for (BingoCard* card : bingoCards) {
        if (card != nullptr) {
            card->SetWinAmountsDimmed(dimmed);
        }
    }
}

// Only asks and changes nothing. Play's answer depends on whether the simulator is on screen, and
// Auto is refused just during the countdown.
bool GameCtrl::WouldAct(PlayButton which) const {
    switch (which) {
        case PlayButton::Bet:
        case PlayButton::Cards:
        case PlayButton::CardNumbers:
            return show.SetupOpen();
        case PlayButton::Extra:
            return show.WhatExtraDoes() != ExtraAction::NOTHING;
        case PlayButton::Play:
            return show.WhatPlayDoes(simulator != nullptr && simulator->IsShown()) !=
                   PlayAction::NOTHING;
        case PlayButton::Speed:
            return true;
        case PlayButton::Auto:
            return show.Phase() != ShowPhase::COUNTDOWN;
    }
    return false;
}

// Goes through closed cards too, since ResetCard with open false is what keeps them off the
// screen.
void GameCtrl::ResetCards() {
    for (int32_t i = 0; i < kCards; ++i) {
        BingoCard* card = bingoCards[static_cast<size_t>(i)];
        if (card != nullptr) {
            card->ResetCard(slot.data.card[static_cast<size_t>(i)].numbers, slot.data.bet,
                            i < slot.data.cardOpen);
        }
    }
}

// Sets the slot up while it is not initialised, and otherwise just returns it. showResumed_ is
// worked out last because it compares the left hand with the settings after the choices: once the
// bet is set to 5, a hand played at 3 is not brought back on screen.
Slot& GameCtrl::GetSlot() {
    if (!slot.initied) {
        slot.Init();
        // Before the choices: the hand a stopped run left, as it was played.
        recorder.Resumed(slot);
        if (choices != nullptr) {
            const PlayerChoices& c = choices->choices;
            if (c.bet) {
                slot.SetBet(*c.bet);
            }
            if (c.cardsOpen) {
                slot.SetCardsOpen(*c.cardsOpen);
            }
        }
        // The hand comes back on screen as it stood, unless the player has set up another
        // bet or other cards for the next one since.
        showResumed_ = slot.hand.ballCount != 0 && slot.hand.bet == slot.data.bet &&
                       slot.hand.cardOpen == slot.data.cardOpen;
    }
    return slot;
}

// An empty result means that nothing was closed, while a hand closed without a win returns 0, so a
// caller has to tell the two apart.
std::optional<uint32_t> GameCtrl::CloseOpenHand() {
    // A simulated hand is never saved, so it has nothing to keep.
    if (!slot.initied || slot.isSimulator || slot.data.state != SlotState::EXTRA) {
        return std::nullopt;
    }
    // Read before StopExtra, so the returned amount does not depend on what closing does to the
    // data.
    const uint32_t paid = slot.data.prize;
    if (slot.StopExtra() != 0) {
        return std::nullopt;
    }
    recorder.Stopped(slot);
    return paid;
}

// Rewrites the texts that depend on the language, including the jackpot for its decimal mark; the
// plain counters hold only digits and are left alone.
void GameCtrl::RefreshTexts() {
    UpdateButtons();
    if (winShow != nullptr) {
        winShow->Retranslate();
    }
    jackpotText(static_cast<int32_t>(slot.data.jackpot1 / 100u));
}

void GameCtrl::ChangeAuto(bool on) {
    // Begin runs only on the step from off to on, so a repeated call with true refreshes the label
    // without starting autoStop afresh.
    if (on && !autoGame) {
        autoStop.Begin();
    }
    autoGame = on;
    if (txtAutoGame == nullptr || !txtAutoGame->text) {
        return;
    }
    txtAutoGame->text->text = on ? autoStop.Label() : "MANUAL";
    txtAutoGame->text->color = on ? kAutoOnColor : kAutoOffColor;
}

void GameCtrl::StopAutoGame() {
    if (autoGame) {
        ChangeAuto(false);
    }
}

void GameCtrl::SetSpeed(int32_t sp) {
    // Past the last step the speed wraps to 0, so passing speedValue + 1 cycles through the steps.
    if (sp > kSpeedSteps - 1) {
        sp = 0;
    }
    speedValue = sp;
    if (speed != nullptr) {
        // Spreads the steps evenly from -kSpeedKnobRange at speed 0 up to 0 at the last one. With
        // five steps, speed 2 would sit at -0.5 * kSpeedKnobRange.
        const float x =
            static_cast<float>(sp) / static_cast<float>(kSpeedSteps - 1) * kSpeedKnobRange -
            kSpeedKnobRange;
        speed->SetPosition(x, 0.0f, 0.0f);
    }
}

// Shows the heart when, in the extra phase, a card has one of the patterns of bits 0 to 2 among
// its good ones. Once shown it stays until the phase ends, even if that pattern is no longer good,
// because the early return skips the search.
void GameCtrl::CheckHeart() {
    if (objHeart == nullptr) {
        return;
    }
    if (slot.data.state == SlotState::EXTRA) {
        if (objHeart->IsShown()) {
            return;
        }
        constexpr uint32_t kTopPrizes = 0x7u;  // bingo, perimetro, dupTri
        for (const BingoCardResult& card : slot.result.cards) {
            if ((card.maskGoodId & kTopPrizes) != 0) {
                objHeart->Show();
                return;
            }
        }
    } else if (objHeart->IsShown()) {
        // Reached only on the change from shown to hidden, so repeated calls outside the extra
        // phase do not cut other sounds.
        if (audioCtrl != nullptr) {
            audioCtrl->Stop();
        }
        objHeart->Hide();
    }
}

void GameCtrl::UpdateBallNumbers(int32_t begin, bool rePos) {
    const auto lastGroup = static_cast<int32_t>(resources.ballColor.size()) - 1;
    // A negative begin counts as 0, and one at or past kBallViews changes nothing.
    for (int32_t k = std::max(begin, 0); k < kBallViews; ++k) {
        BingoBall* view = ball[static_cast<size_t>(k)];
        if (view == nullptr) {
            continue;
        }
        const int32_t n = slot.data.balls[static_cast<size_t>(k)];
        // Ten numbers share a group: 1 to 10 are group 0, and 30 is (30 - 1) / 10 = 2. The clamp
        // keeps the index inside ballColor, which needs at least one entry.
        const int32_t group = std::clamp((n - 1) / 10, 0, lastGroup);
        // White goes on the odd groups from 3 up; group 1 (11 to 20) is black like the even ones.
        const Color color = group % 2 == 1 && group != 1 ? kNumberWhite : kNumberBlack;
        if (view->text != nullptr && view->text->text) {
            view->text->text->color = color;
            view->text->text->text = std::to_string(n);
        }
        if (view->textShadow != nullptr && view->textShadow->shadow) {
            view->textShadow->shadow->color = color;
        }
        if (view->image != nullptr && view->image->image) {
            view->image->image->sprite = resources.ballColor[static_cast<size_t>(group)];
        }
        view->number = n;
        if (rePos) {
            view->GetElement().SetPosition(ballRestPos.x, ballRestPos.y, ballRestPos.z);
            view->GetElement().Hide();  // until it rolls (BingoBall::Init shows it)
        }
    }
}

void GameCtrl::StopCardAnimation() {
    for (BingoCard* card : bingoCards) {
        if (card != nullptr) {
            card->doAnimation = false;
        }
    }
}

void GameCtrl::CreateTrack() {
    bingoTrack = BuildPlayTracks();
}

void GameCtrl::PlayClip(AudioClip clip) {
    if (audioCtrl != nullptr) {
        audioCtrl->PlayClip(clip);
    }
}

void GameCtrl::SetButton(PlayButton which, bool pressable) {
    Element* button = buttonList[static_cast<size_t>(IndexOf(which))];
    if (button != nullptr && button->button) {
        button->button->pressable = pressable;
    }
}

void GameCtrl::SetCaption(PlayButton which, const char* caption, float fontSize) {
    Element* text = buttonText[static_cast<size_t>(IndexOf(which))];
    if (text == nullptr || !text->text) {
        return;
    }
    // Translated at the moment of writing, so a change of language shows only once the captions
    // are set again, as RefreshTexts does.
    text->text->text = TextLang::TranslateText(caption, language.GetLanguageId());
    if (fontSize > 0.0f) {
        text->text->fontSize = fontSize;
    }
}

void GameCtrl::SetCounter(Element* counter, int64_t value) {
    if (counter != nullptr && counter->text) {
        // Enough for any 64-bit value: at most 19 digits, a sign and the closing zero.
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
        counter->text->text = buffer;
    }
}

void GameCtrl::SetCounterText(Element* counter, const std::string& value) {
    if (counter != nullptr && counter->text) {
        counter->text->text = value;
    }
}

// Finds the panel as the grandparent of adCounter, so moving the counter to another depth in the
// layout changes what OnCreate hides. The result can be null, and callers have to test it.
Element* GameCtrl::AdPanel() const {
    if (adCounter == nullptr || adCounter->Parent() == nullptr) {
        return nullptr;
    }
    return adCounter->Parent()->Parent();
}

}  // namespace bingo
