/*
 * Turns one HandRecord into the recall screen: its cards, its texts and the state of the two step
 * buttons. Enter and OnClickStep only choose the index in shown; Show then rewrites the screen
 * from recall, using text builders and MarkedCells that work from their arguments alone. Texts are
 * composed in three languages parted by "|", and TranslateText picks one by id. Show leaves the
 * cards alone until OnCreate has initialised them.
 */
#include "shell/RecallCtrl.h"

#include <algorithm>
#include <ctime>

#include "model/SlotConf.h"
#include "play/HandRecorder.h"
#include "play/PrizeNames.h"
#include "play/TextLang.h"

namespace bingo {
namespace {

void SetText(Element* element, const std::string& value) {
    if (element != nullptr && element->text) {
        element->text->text = value;
    }
}

void SetPressable(Element* button, bool pressable) {
    if (button != nullptr && button->button) {
        button->button->pressable = pressable;
    }
}

/// The same words in the three languages around one composed part.
std::string Each(const char* en, const char* pt, const char* es, const std::string& tail) {
    // With "CARD ", "CARTELA ", "CARTÓN " and tail "2" this gives "CARD 2|CARTELA 2|CARTÓN 2". The
    // tail must not contain "|", which parts the languages.
    return std::string(en) + tail + "|" + pt + tail + "|" + es + tail;
}

}  // namespace

void RecallCtrl::OnCreate() {
    resources_.LoadAll(*sprites_);
    for (int32_t c = 0; c < kCards; ++c) {
        if (BingoCard* card = cards[static_cast<size_t>(c)]) {
            card->Init(resources_, c);
        }
    }
    cardsReady_ = true;
    Enter();
}

void RecallCtrl::Enter() {
    const int32_t count = recall != nullptr ? static_cast<int32_t>(recall->Hands().size()) : 0;
    // The newest hand is the last one: 20 hands give 19, and none gives 0 rather than -1.
    shown = std::max(count - 1, 0);
    Show();
}

void RecallCtrl::OnClickStep(bool newer) {
    if (audioCtrl != nullptr) {
        audioCtrl->PlayButton();
    }
    const int32_t count = recall != nullptr ? static_cast<int32_t>(recall->Hands().size()) : 0;
    // A step past the newest of 20 hands makes 20, which is clamped back to 19.
    shown = std::clamp(shown + (newer ? 1 : -1), 0, std::max(count - 1, 0));
    Show();
}

void RecallCtrl::Show() {
    const int32_t id = language.GetLanguageId();
    const int32_t count = recall != nullptr ? static_cast<int32_t>(recall->Hands().size()) : 0;
    const bool any = count > 0;
    // shown is public and may not fit the present count, so it is brought into range before the
    // buttons and the record depend on it. With no hands, 0 > 0 and 0 < -1 are both false, so
    // neither button can be pressed.
    shown = std::clamp(shown, 0, std::max(count - 1, 0));
    SetPressable(btOlder, shown > 0);
    SetPressable(btNewer, shown < count - 1);
    if (txtEmpty != nullptr) {
        txtEmpty->SetShown(!any);
    }
    if (cardHolder != nullptr) {
        cardHolder->SetShown(any);
    }
    // Wipes the words of a hand shown earlier and returns before recall, which may be null, is
    // used.
    if (!any) {
        for (Element* text : {txtTitle, txtTime, txtBalls, txtExtras, txtSummary, txtPaid}) {
            SetText(text, "");
        }
        return;
    }
    shown = std::clamp(shown, 0, count - 1);
    const HandRecord& hand = recall->Hands()[static_cast<size_t>(shown)];
    SetText(txtTitle, TitleText(shown, count, id));
    SetText(txtTime, TimeText(hand.time));
    SetText(txtBalls, BallsText(hand, id));
    SetText(txtExtras, ExtrasText(hand, id));
    SetText(txtSummary, SummaryText(hand, id));
    SetText(txtPaid, PaidText(hand, id));
    if (!cardsReady_) {
        return;
    }
    for (int32_t c = 0; c < kCards; ++c) {
        BingoCard* card = cards[static_cast<size_t>(c)];
        if (card == nullptr) {
            continue;
        }
        // With cardOpen 2, cards 0 and 1 are marked, while 2 and 3 are reset as closed and get no
        // marks.
        const bool open = c < hand.cardOpen;
        card->ResetCard(hand.cards[static_cast<size_t>(c)], hand.bet, open);
        if (open) {
            card->SetMask(MarkedCells(hand, c), 0, hand.paidPatterns[static_cast<size_t>(c)], 0,
                          HandRecorder::CardWin(hand, c));
            card->doAnimation = false;  // a still picture of how the hand ended
        }
    }
}

std::string RecallCtrl::TitleText(int32_t index, int32_t count, int32_t id) {
    const std::string n = std::to_string(index + 1);
    const std::string of = std::to_string(count);
    return TextLang::TranslateText(
        "HAND " + n + " OF " + of + "|RODADA " + n + " DE " + of + "|PARTIDA " + n + " DE " + of,
        id);
}

std::string RecallCtrl::TimeText(int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
#ifdef _WIN32
    // The two platforms' functions take their arguments in opposite order; both fill local with
    // local time.
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

std::string RecallCtrl::BallsText(const HandRecord& hand, int32_t id) {
    std::string list;
    // ballCount also covers the extra balls, which follow the first HandBalls entries; the minimum
    // leaves those to ExtrasText.
    const int32_t count = std::min<int32_t>(hand.ballCount, SlotConf::HandBalls);
    for (int32_t i = 0; i < count; ++i) {
        list += i == 0 ? "" : (i % kBallsPerLine == 0 ? "\n" : "  ");
        list += std::to_string(hand.balls[static_cast<size_t>(i)]);
    }
    return TextLang::TranslateText(
        Each("THE THIRTY BALLS\n", "AS TRINTA BOLAS\n", "LAS TREINTA BOLAS\n", list), id);
}

std::string RecallCtrl::ExtrasText(const HandRecord& hand, int32_t id) {
    if (hand.extraCount == 0) {
        return TextLang::TranslateText("NO EXTRA BALLS|SEM BOLAS EXTRAS|SIN BOLAS EXTRA", id);
    }
    std::string list;
    for (int32_t e = 0; e < hand.extraCount; ++e) {
        // Extra ball e lies HandBalls places further on in balls, but its price is at e itself.
        // New lines start at e = 6, 12 and so on.
        const size_t ball = static_cast<size_t>(SlotConf::HandBalls + e);
        list += (e == 0 ? "" : (e % 6 == 0 ? "\n" : "   ")) + std::to_string(hand.balls[ball]) +
                " (" + std::to_string(hand.extraPrices[static_cast<size_t>(e)]) + ")";
    }
    return TextLang::TranslateText(
        Each("EXTRA BALLS (PRICE)\n", "BOLAS EXTRAS (PREÇO)\n", "BOLAS EXTRA (PRECIO)\n", list),
        id);
}

std::string RecallCtrl::SummaryText(const HandRecord& hand, int32_t id) {
    const std::string stake = std::to_string(hand.stake);
    // Cost() includes the stake: a cost of 50 with a stake of 40 leaves 10 for the extra balls.
    const std::string extras = std::to_string(hand.Cost() - hand.stake);
    const std::string win = std::to_string(hand.prize);
    const std::string jackpot = std::to_string(hand.jackpot);
    std::string text = "STAKE " + stake + "   EXTRA BALLS " + extras + "   WIN " + win +
                       "|APOSTA " + stake + "   BOLAS EXTRAS " + extras + "   PRÊMIO " + win +
                       "|APUESTA " + stake + "   BOLAS EXTRA " + extras + "   PREMIO " + win;
    if (hand.jackpot > 0) {
        // Translate first, then add the jackpot, whose label is the same in all three languages.
        // Added before translation, it would belong to the last part only, the Spanish one.
        text = TextLang::TranslateText(text, id) + "   JACKPOT " + jackpot;
        return text;
    }
    return TextLang::TranslateText(text, id);
}

std::string RecallCtrl::PaidText(const HandRecord& hand, int32_t id) {
    std::string text;
    for (int32_t c = 0; c < hand.cardOpen && c < kCards; ++c) {
        const uint32_t paid = hand.paidPatterns[static_cast<size_t>(c)];
        std::string names;
        for (size_t j = 0; j < SlotConf::prizeMask.size(); ++j) {
            // Bit j stands for row j of prizeMask, whose column 1 picks the name: paid = 5 names
            // rows 0 and 2. paid has 32 bits, so the table must not grow past 32 rows.
            if ((paid >> j & 1u) != 0) {
                names += (names.empty() ? "" : ", ") +
                         TextLang::TranslateText(kPrizeKindNames[SlotConf::prizeMask[j][1]], id);
            }
        }
        if (!names.empty()) {
            const std::string n = std::to_string(c + 1);
            text += (text.empty() ? "" : "   ") +
                    TextLang::TranslateText(Each("CARD ", "CARTELA ", "CARTÓN ", n), id) + ": " +
                    names;
        }
    }
    return text.empty() ? TextLang::TranslateText("NO PRIZE|SEM PRÊMIO|SIN PREMIO", id) : text;
}

uint32_t RecallCtrl::MarkedCells(const HandRecord& hand, int32_t card) {
    uint32_t mask = 0;
    const auto& numbers = hand.cards[static_cast<size_t>(card)];
    for (size_t cell = 0; cell < numbers.size(); ++cell) {
        // Searching the first ballCount entries takes in the extra balls drawn and ignores unused
        // places after them.
        const auto end = hand.balls.begin() + hand.ballCount;
        if (std::find(hand.balls.begin(), end, numbers[cell]) != end) {
            mask |= 1u << cell;
        }
    }
    return mask;
}

void RecallCtrl::RemapReferences(const CloneMap& map) {
    // The list holds the addresses of the members, so Remap gets each member itself and not a
    // copy. A new Element reference must be added here.
    for (Element** ref : {&txtTitle, &txtTime, &txtBalls, &txtExtras, &txtSummary, &txtPaid,
                          &txtEmpty, &cardHolder, &btOlder, &btNewer}) {
        map.Remap(*ref);
    }
}

}  // namespace bingo
