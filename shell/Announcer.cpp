/*
 * Turns changes in the game into short numbered news. Once a frame Tick looks at the screen, then
 * the balls, then the hand, and each watcher compares what it finds with what it remembered from
 * earlier frames, so a state that lasts is told once. Texts hold English, Portuguese and Spanish
 * side by side, parted by bars, and stay that way while numbers and lists are filled in; Tell
 * picks one language at the very end. Balls take a detour through balls_, where quick ones wait to
 * be told in one sentence.
 */
#include "shell/Announcer.h"

#include <array>

#include "model/SlotState.h"
#include "play/GameCtrl.h"
#include "play/LanguagePieces.h"
#include "play/PrizeNames.h"
#include "play/TextLang.h"

namespace bingo {

namespace {

// Pairs the word shownScreen reports with the name to read out, in English, Portuguese and Spanish
// in that order.
struct NamedScreen {
    std::string_view screen;
    std::string_view name;
};

constexpr std::array<NamedScreen, 7> kScreenNames{{
    {"menu", "Main menu|Menu principal|Menú principal"},
    {"play", "Play screen|Tela de jogo|Pantalla de juego"},
    {"help", "How to play|Como jogar|Cómo jugar"},
    {"credit", "More credits|Mais créditos|Más créditos"},
    {"figures", "Your figures|Seus números|Tus cifras"},
    {"recall", "Last hands|Últimas rodadas|Últimas partidas"},
    {"auto", "Auto stops|Paradas do auto|Paradas del auto"},
}};

// In the sentences below every language carries its own copy of the placeholders, so a new
// placeholder has to be added to all three.
constexpr std::string_view kBall = "Ball %n|Bola %n|Bola %n";
constexpr std::string_view kBalls = "Balls %a to %b: %n|Bolas %a a %b: %n|Bolas %a a %b: %n";
constexpr std::string_view kExtraBall = "Extra ball %n|Bola extra %n|Bola extra %n";
constexpr std::string_view kShort = "One ball short: %s|Falta uma bola: %s|Falta una bola: %s";
constexpr std::string_view kPrice =
    "Next extra ball: %n credits|Próxima bola extra: %n créditos|Próxima bola extra: %n créditos";
constexpr std::string_view kFree =
    "Next extra ball: free|Próxima bola extra: grátis|Próxima bola extra: gratis";
constexpr std::string_view kWin =
    "You win %n credits: %s|Você ganha %n créditos: %s|Ganas %n créditos: %s";
constexpr std::string_view kNoWin =
    "Hand over, no win|Rodada encerrada, sem prêmio|Partida terminada, sin premio";
constexpr std::string_view kJackpot =
    "Jackpot! %n credits|Jackpot! %n créditos|¡Jackpot! %n créditos";
constexpr std::string_view kRefused =
    "Not enough credits|Créditos insuficientes|Créditos insuficientes";
constexpr std::string_view kAdvert =
    "An advert follows|Um anúncio vem a seguir|A continuación, un anuncio";
constexpr std::string_view kAutoOn =
    "Automatic play on|Jogo automático ligado|Juego automático activado";
constexpr std::string_view kAutoOff =
    "Automatic play off|Jogo automático desligado|Juego automático desactivado";

std::string Number(int64_t n) {
    return std::to_string(n);
}

/// The place of the newest ball the counter shows; 0 for none.
int32_t CounterPlace(const std::string& text) {
    // An empty text or one with any character but a digit gives 0, which WatchBalls takes as no
    // ball.
    int32_t place = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // "12" goes 0, 1, then 1 * 10 + 2 = 12.
        place = place * 10 + (c - '0');
    }
    return place;
}

/// The names of the prize kinds in a bit set, most valuable first.
std::vector<std::string> KindNames(uint32_t kinds) {
    std::vector<std::string> names;
    for (int32_t k = 0; k < SlotConf::KindCount; ++k) {
        // Bit k stands for kind k, so a set of 5 (bits 0 and 2) names kinds 0 and 2.
        if ((kinds >> k) & 1u) {
            names.emplace_back(kPrizeKindNames[static_cast<std::size_t>(k)]);
        }
    }
    return names;
}

}  // namespace

std::string Announcer::ScreenName(std::string_view screen, int32_t language) {
    for (const NamedScreen& s : kScreenNames) {
        if (s.screen == screen) {
            return TextLang::TranslateText(s.name, language);
        }
    }
    return {};
}

// Only the last kKept entries can come back: after 45 pieces of news, Since(0) starts at number 6,
// and a reader can tell from the gap that it missed some.
std::vector<Announcer::News> Announcer::Since(uint32_t since) const {
    std::vector<News> out;
    for (const News& n : news_) {
        if (n.number > since) {
            out.push_back(n);
        }
    }
    return out;
}

// The language is chosen here, as the news is told, so a later change of language leaves the kept
// news as it was. Numbers go up by one and are not reused when old entries drop off the front.
void Announcer::Tell(const std::string& threeLanguages) {
    news_.push_back({next_++, TextLang::TranslateText(threeLanguages, language.GetLanguageId())});
    while (news_.size() > kKept) {
        news_.pop_front();
    }
}

// Screens are told even without a game. The balls come before the hand so that a ball first seen
// in the frame its drop ends is already in balls_ when WatchHand flushes them.
void Announcer::Tick(float dt) {
    time_ += dt;
    WatchScreen();
    if (game == nullptr || !game->IsCreated()) {
        return;
    }
    WatchBalls();
    WatchHand();
}

void Announcer::WatchScreen() {
    const std::string shown(shownScreen ? shownScreen() : std::string_view("none"));
    if (shown == screen_) {
        return;
    }
    // Remembered even when the table has no name for it, so coming back from an unnamed screen
    // tells the named one again.
    screen_ = shown;
    for (const NamedScreen& s : kScreenNames) {
        if (s.screen == shown) {
            Tell(std::string(s.name));
        }
    }
}

// Reads game without a check: the callers run only after Tick has found one.
std::vector<std::string> Announcer::ShortKinds() const {
    uint32_t kinds = 0;
    const MiniCtrl* panel = game->miniCtrl;
    if (panel != nullptr) {
        for (int32_t n = 0; n < panel->miniCount; ++n) {
            // Fifteen entries in a row share a kind: 0 to 14 set bit 0, and 31 / 15 = 2 sets bit
            // 2. Several cells of one kind leave a single bit, so its name comes once.
            kinds |= 1u << (panel->cellGoodList[static_cast<std::size_t>(n)] / 15);
        }
    }
    return KindNames(kinds);
}

// Flushes the balls held back, if any, as one piece of news and starts the gap anew.
void Announcer::TellBalls() {
    if (balls_.empty()) {
        return;
    }
    std::string text;
    if (balls_.size() == 1) {
        text = FillPieces(kBall, "%n", Number(balls_[0]));
    } else {
        std::string numbers;
        for (const int32_t n : balls_) {
            numbers += (numbers.empty() ? "" : ", ") + Number(n);
        }
        // Three balls from place 4 end at 4 + 3 - 1 = 6, told as "Balls 4 to 6".
        const int32_t last = firstPlace_ + static_cast<int32_t>(balls_.size()) - 1;
        text = FillPieces(
            FillPieces(FillPieces(kBalls, "%a", Number(firstPlace_)), "%b", Number(last)), "%n",
            numbers);
    }
    balls_.clear();
    const std::vector<std::string> kinds = ShortKinds();
    // The kinds one ball short are added only when they differ from those last told. An empty list
    // is remembered too, so a kind that goes away and returns is told again.
    if (kinds != shortTold_ && !kinds.empty()) {
        text = ListPieces({text, FillPieces(kShort, "%s", ListPieces(kinds))}, ". ");
    }
    shortTold_ = kinds;
    Tell(text);
    lastBallNews_ = time_;
}

void Announcer::WatchBalls() {
    const Element* counter = game->ballCount;
    const std::string text = counter != nullptr && counter->text ? counter->text->text : "";
    // A changed counter text is what marks a new ball; its number is then looked up in the drawn
    // order, where place 1 is index 0.
    if (text != ballText_) {
        ballText_ = text;
        const int32_t place = CounterPlace(text);
        const auto& order = game->slot.data.balls;
        if (place >= 1 && place <= static_cast<int32_t>(order.size())) {
            const int32_t number = order[static_cast<std::size_t>(place - 1)];
            // The first ball opens the hand: WatchHand may now tell a result, and the last hand's
            // short kinds no longer hold back this hand's.
            if (place == 1) {
                handOpen_ = true;
                shortTold_.clear();
            }
            // An extra ball is told at once and alone, after any balls still waiting, so the news
            // keeps the order of the drop.
            if (place > SlotConf::HandBalls) {
                TellBalls();
                Tell(FillPieces(kExtraBall, "%n", Number(number)));
                lastBallNews_ = time_;
            } else {
                if (balls_.empty()) {
                    firstPlace_ = place;
                }
                balls_.push_back(number);
            }
        }
    }
    // With no ball news in the last 1.5 seconds a ball is told at once. If it comes at 10.0 and
    // others follow at 10.5, 11.0 and 11.5, those three are told together at 11.5.
    if (!balls_.empty() && time_ - lastBallNews_ >= kBallGap) {
        TellBalls();
    }
}

void Announcer::WatchHand() {
    const GameCtrl& g = *game;
    const Slot& slot = g.slot;
    // The frame in which the balls stop: the rest are told without waiting for the gap, ahead of
    // the offer or the result below.
    if (dropping_ && !g.ballDropping) {
        TellBalls();
        if (slot.data.state == SlotState::EXTRA) {
            const std::vector<std::string> kinds = KindNames([&slot] {
                uint32_t good = 0;
                for (const BingoCardResult& card : slot.result.cards) {
                    // A kind counts when any card is short of it, so the cards' bits are joined.
                    good |= card.maskGoodId;
                }
                return good;
            }());
            std::vector<std::string> parts;
            if (!kinds.empty()) {
                parts.push_back(FillPieces(kShort, "%s", ListPieces(kinds)));
            }
            parts.push_back(slot.extraPrice == 0
                                ? std::string(kFree)
                                : FillPieces(kPrice, "%n", Number(slot.extraPrice)));
            Tell(ListPieces(parts, ". "));
            // Noted as told, so the next extra ball does not bring the same kinds again.
            shortTold_ = kinds;
        }
    }
    dropping_ = g.ballDropping;
    // handOpen_ lets the result out once per hand; without it the news would repeat in every frame
    // spent in the BET state.
    if (handOpen_ && !g.ballDropping && slot.data.state == SlotState::BET) {
        handOpen_ = false;
        if (slot.result.prizeTotal == 0) {
            Tell(std::string(kNoWin));
        } else {
            uint32_t paid = 0;
            // Only open cards count, and the index stays below 4 whatever cardOpen says.
            for (int32_t c = 0; c < slot.data.cardOpen && c < 4; ++c) {
                paid |= slot.result.cards[static_cast<std::size_t>(c)].maskPrizeId;
            }
            Tell(FillPieces(FillPieces(kWin, "%n", Number(slot.result.prizeTotal)), "%s",
                            ListPieces(KindNames(paid))));
        }
    }
    // Jackpot, refusal and advert are told as they begin, not as they end; automatic play further
    // down is told both ways.
    if (g.jackpotPaying && !jackpot_) {
        Tell(FillPieces(kJackpot, "%n", Number(slot.result.jackpot1)));
    }
    jackpot_ = g.jackpotPaying;
    const bool refused = g.noCredit != nullptr && g.noCredit->Shown();
    if (refused && !refused_) {
        Tell(std::string(kRefused));
    }
    refused_ = refused;
    if (g.adWaitOn && !advert_) {
        Tell(std::string(kAdvert));
    }
    advert_ = g.adWaitOn;
    if (g.autoGame != autoGame_) {
        Tell(std::string(g.autoGame ? kAutoOn : kAutoOff));
    }
    autoGame_ = g.autoGame;
}

}  // namespace bingo
