#include "play/GameCtrl.h"

#include <cstdio>
#include <string>

#include "play/Language.h"
#include "play/PlayTracks.h"
#include "play/TextLang.h"

namespace bingo {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kAutoOn{1.0f, 0.7f, 0.0f, 1.0f};
constexpr Color kAutoOff{1.0f, 1.0f, 0.0f, 1.0f};
constexpr float kSpeedIndicatorRange = 132.0f;

constexpr float kFontLarge = 48.0f;
constexpr float kFontMiddle = 38.0f;
constexpr float kFontSmall = 32.0f;
constexpr float kCancelWidth = 0.9f;

}  // namespace

GameCtrl::GameCtrl(const Services& services, SpriteCatalog& sprites)
    : slot(services), sprites_(&sprites) {}

void GameCtrl::OnCreate() {
    resources.LoadAll(*sprites_);
    GetBalls();
    GetDisplay();
    GetButtons();
    GetCards();
    if (!slot.initied) {
        slot.Init();
    }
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
    SetSpeed(kSpeedStart);
    if (Element* panel = AdPanel()) {
        panel->Hide();
    }
    if (bigDisplay != nullptr) {
        bigDisplay->SetBolin();
    }
    for (Element* marker : {freeExtra, extraBlue, objHeart}) {
        if (marker != nullptr) {
            marker->Hide();
        }
    }
}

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
}

void GameCtrl::GetDisplay() {
    if (displayHolder == nullptr) {
        return;
    }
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
    SetCounter(bet, static_cast<int64_t>(slot.data.cardOpen) * slot.data.bet);
    SetCounter(prize, prizeVal);
    jackpotText(static_cast<int32_t>(slot.data.jackpot1 / 100u));
}

void GameCtrl::jackpotText(int32_t value) {
    SetCounterText(jackpot, JackpotString(value, Language::GetLanguageId()));
}

std::string GameCtrl::JackpotString(int32_t value, int32_t languageId) {
    const int32_t whole = value / 100;
    const int32_t cents = value % 100;
    const char mark = languageId == Language::kEnglish ? '.' : ',';
    char buffer[48];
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

void GameCtrl::UpdateButtons() {
    const bool extraPhase = slot.data.state == SlotState::EXTRA;
    SetCaption(0, kCaptionBet, 0.0f);
    SetCaption(1, kCaptionCards, 0.0f);
    SetCaption(2, kCaptionCardNumbers, 0.0f);
    const bool betting = !ballDropping && !extraPhase;
    for (int32_t i = 0; i < 3; ++i) {
        SetButton(i, betting);
    }
    SetButton(3, !ballDropping);

    Element* caption4 = buttonText[4];
    auto setWidth = [caption4](float width) {
        if (caption4 != nullptr) {
            caption4->SetScale(width, 1.0f, 1.0f);
        }
    };
    if (!ballDropping) {
        SetButton(4, true);
        if (!extraPhase) {
            SetCaption(3, kCaptionTurbo, kFontLarge);
            SetCaption(4, kCaptionPlay, kFontLarge);
            setWidth(1.0f);
        } else {
            SetCaption(3, kCaptionBuyExtra, kFontLarge);
            SetCaption(4, kCaptionCancel, kFontSmall);
            setWidth(kCancelWidth);
        }
    } else if (!ballDroppingExtra) {
        SetCaption(3, kCaptionTurbo, kFontLarge);
        SetButton(4, true);
        SetCaption(4, pauseDrop ? kCaptionDrop : kCaptionPause, kFontMiddle);
        setWidth(1.0f);
    } else {
        SetButton(4, false);
        if (scretchBall < 0) {
            SetCaption(3, kCaptionBuyExtra, kFontLarge);
        } else {
            SetButton(3, true);
            SetCaption(3, kCaptionScratch, kFontMiddle);
        }
    }
}

void GameCtrl::ResetCards() {
    for (int32_t i = 0; i < kCards; ++i) {
        BingoCard* card = bingoCards[static_cast<size_t>(i)];
        if (card != nullptr) {
            card->ResetCard(slot.data.card[static_cast<size_t>(i)].numbers, slot.data.bet,
                            i < slot.data.cardOpen);
        }
    }
}

Slot& GameCtrl::GetSlot() {
    if (!slot.initied) {
        slot.Init();
    }
    return slot;
}

bool GameCtrl::CanButtonExit() const {
    return !adWaitOn && !ballDropping && !prizePaying;
}

void GameCtrl::ChangeAuto(bool on) {
    autoGame = on;
    if (txtAutoGame == nullptr || !txtAutoGame->text) {
        return;
    }
    txtAutoGame->text->text = on ? "AUTO" : "MANUAL";
    txtAutoGame->text->color = on ? kAutoOn : kAutoOff;
}

void GameCtrl::StopAutoGame() {
    if (autoGame) {
        ChangeAuto(false);
    }
}

void GameCtrl::SetSpeed(int32_t sp) {
    if (sp > kSpeedSteps - 1) {
        sp = 0;
    }
    speedValue = sp;
    if (speed != nullptr) {
        const float x =
            static_cast<float>(sp) / static_cast<float>(kSpeedSteps - 1) * kSpeedIndicatorRange -
            kSpeedIndicatorRange;
        speed->SetPosition(x, 0.0f, 0.0f);
    }
}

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
        if (audioCtrl != nullptr) {
            audioCtrl->Stop();
        }
        objHeart->Hide();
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

void GameCtrl::SetButton(int32_t index, bool pressable) {
    Element* button = buttonList[static_cast<size_t>(index)];
    if (button != nullptr && button->button) {
        button->button->pressable = pressable;
    }
}

void GameCtrl::SetCaption(int32_t index, const char* caption, float fontSize) {
    Element* text = buttonText[static_cast<size_t>(index)];
    if (text == nullptr || !text->text) {
        return;
    }
    text->text->text = TextLang::TranslateText(caption, Language::GetLanguageId());
    if (fontSize > 0.0f) {
        text->text->fontSize = fontSize;
    }
}

void GameCtrl::SetCounter(Element* counter, int64_t value) {
    if (counter != nullptr && counter->text) {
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

Element* GameCtrl::AdPanel() const {
    if (adCounter == nullptr || adCounter->Parent() == nullptr) {
        return nullptr;
    }
    return adCounter->Parent()->Parent();
}

}  // namespace bingo
