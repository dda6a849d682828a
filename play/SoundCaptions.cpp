/*
 * Turns the name of a played clip into words that a player can read. CaptionOfClip finds the
 * clip's row in a constant table, and CaptionWords then fills that row's text from the game's
 * state or swaps it for a more telling one. The result still holds all three languages, so picking
 * one is left to the caller. The game is only read, so the words depend on its state at the moment
 * of the call.
 */
#include "play/SoundCaptions.h"

#include <array>

#include "assets/AssetNames.h"
#include "model/SlotConf.h"
#include "play/GameCtrl.h"
#include "play/LanguagePieces.h"
#include "play/PrizeNames.h"

namespace bingo {

namespace {

// Weights, from the least to the most telling.
constexpr int32_t kFeedback = 0;  // a button's own click: the press shows already
constexpr int32_t kChoice = 1;    // a choice stepped
constexpr int32_t kBall = 2;      // a ball drawn, a coin paid
constexpr int32_t kOffer = 3;     // the extra phase opens
constexpr int32_t kPrize = 4;     // a prize won, one ball from a big one
constexpr int32_t kAlarm = 5;     // a refusal, the jackpot

// Marks what the caption shows besides its words; read by CaptionWords.
constexpr std::string_view kPatternWords = "%prize";

// The array size has to follow the rows: 11 single clips and 19 prize clips make 30. A size too
// small does not compile, but one too large adds blank captions at the end. The prize rows hold
// only a mark, since their words come from the prize tables.
constexpr std::array<SoundCaption, 30> kCaptions{{
    {assets::kSndMenuButton, "Click|Clique|Clic", kFeedback},
    {assets::kSndBtnBet, "Bet %n per card|Aposta %n por cartela|Apuesta %n por cartón", kChoice},
    {assets::kSndOpenCard, "%n cards open|%n cartelas abertas|%n cartones abiertos", kChoice},
    {assets::kSndCardNum,
     "New card numbers|Novos números nas cartelas|Nuevos números en los cartones", kChoice},
    {assets::kSndNoCredit, "Not enough credits|Créditos insuficientes|Créditos insuficientes",
     kAlarm},
    {assets::kSndHeart, "One ball from %prize|Falta uma bola: %prize|Falta una bola: %prize",
     kPrize},
    {assets::kSndBall, "Ball %n|Bola %n|Bola %n", kBall},
    {assets::kSndBallExtra, "Extra ball %n|Bola extra %n|Bola extra %n", kBall},
    {assets::kSndExtraOpen, "Extra balls on offer|Bolas extras à venda|Bolas extra a la venta",
     kOffer},
    {assets::kSndPay, "Paying the win|Pagando o prêmio|Pagando el premio", kBall},
    {assets::kSndJackpotWin, "Jackpot!|Jackpot!|¡Jackpot!", kAlarm},
    {assets::kSndPrizeMask[0], kPatternWords, kPrize},
    {assets::kSndPrizeMask[1], kPatternWords, kPrize},
    {assets::kSndPrizeMask[2], kPatternWords, kPrize},
    {assets::kSndPrizeMask[3], kPatternWords, kPrize},
    {assets::kSndPrizeMask[4], kPatternWords, kPrize},
    {assets::kSndPrizeMask[5], kPatternWords, kPrize},
    {assets::kSndPrizeMask[6], kPatternWords, kPrize},
    {assets::kSndPrizeMask[7], kPatternWords, kPrize},
    {assets::kSndPrizeMask[8], kPatternWords, kPrize},
    {assets::kSndPrizeMask[9], kPatternWords, kPrize},
    {assets::kSndPrizeMask[10], kPatternWords, kPrize},
    {assets::kSndPrizeMask[11], kPatternWords, kPrize},
    {assets::kSndPrizeMask[12], kPatternWords, kPrize},
    {assets::kSndPrizeMask[13], kPatternWords, kPrize},
    {assets::kSndPrizeMask[14], kPatternWords, kPrize},
    {assets::kSndPrizeMask[15], kPatternWords, kPrize},
    {assets::kSndPrizeMask[16], kPatternWords, kPrize},
    {assets::kSndPrizeMask[17], kPatternWords, kPrize},
    {assets::kSndPrizeMask[18], kPatternWords, kPrize},
}};

// The words that replace a caption's own where the game's state says more.
constexpr std::string_view kOneCardOpen = "1 card open|1 cartela aberta|1 cartón abierto";
constexpr std::string_view kSpeed = "Speed %n|Velocidade %n|Velocidad %n";
constexpr std::string_view kLastExtraBall =
    "Last extra ball: %n|Última bola extra: %n|Última bola extra: %n";
constexpr std::string_view kPayingJackpot =
    "Paying the jackpot|Pagando o jackpot|Pagando el jackpot";

std::string WithNumber(std::string_view text, int64_t n) {
    return FillPieces(text, "%n", std::to_string(n));
}

/// The name of a prize kind, said with joy in each language.
std::string Cheered(int32_t kind) {
    // The names are split so that each language gets its own exclamation mark: pieces A, B and C
    // become "A!", "B!" and "¡C!". The third piece is the Spanish one, which alone takes the
    // opening mark.
    std::array<std::string, 3> names =
        LanguagePieces(kPrizeKindNames[static_cast<std::size_t>(kind)]);
    for (std::string& name : names) {
        name += "!";
    }
    names[2] = "¡" + names[2];
    return JoinPieces(names);
}

/// The newest ball shown, by the ball counter, and its number; 0 when none is shown.
int32_t ShownBall(const GameCtrl& game) {
    const Element* counter = game.ballCount;
    if (counter == nullptr || !counter->text) {
        return 0;
    }
    const std::string& text = counter->text->text;
    int32_t place = 0;
    // Builds the value digit by digit, so "23" gives 2 and then 2 * 10 + 3 = 23. A single
    // character that is not a digit makes the whole text count as no ball, and an empty text
    // leaves 0 as well.
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        place = place * 10 + (c - '0');
    }
    return place;
}

// Places count from 1 and the vector from 0, so place 1 reads balls[0]. A place of 0, which
// ShownBall gives when it finds no ball, or one past the drawn balls, yields 0 instead of an
// access out of range.
int32_t BallNumber(const GameCtrl& game, int32_t place) {
    if (place < 1 || place > static_cast<int32_t>(game.slot.data.balls.size())) {
        return 0;
    }
    return game.slot.data.balls[static_cast<std::size_t>(place - 1)];
}

/// The most valuable of the top three prizes that an open card is one ball from.
int32_t HeartPrize(const GameCtrl& game) {
    // Bit k of a card's mask stands for prize kind k. The masks are merged and the lowest set bit
    // wins: one card with bit 2 and another with bit 1 give kind 1. With none of the three lowest
    // bits set the answer is kind 0, so the caller can always index the name table with it.
    uint32_t good = 0;
    for (const BingoCardResult& card : game.slot.result.cards) {
        good |= card.maskGoodId;
    }
    for (int32_t kind = 0; kind < 3; ++kind) {
        if ((good >> kind) & 1u) {
            return kind;
        }
    }
    return 0;
}

}  // namespace

const SoundCaption* CaptionOfClip(std::string_view clip) {
    for (const SoundCaption& caption : kCaptions) {
        if (caption.clip == clip) {
            // Points into the constant table, so the caller may keep the pointer for as long as
            // the program runs.
            return &caption;
        }
    }
    return nullptr;
}

std::string CaptionWords(const SoundCaption& caption, const GameCtrl& game, bool speedChanged) {
    const std::string_view clip = caption.clip;
    const SlotData& data = game.slot.data;
    if (caption.text == kPatternWords) {
        // The clip's position j is also the pattern's index in SlotConf::prizeMask, whose second
        // column gives the prize kind, so the two tables must keep the same order. Patterns of the
        // same kind get the same words.
        for (std::size_t j = 0; j < assets::kSndPrizeMask.size(); ++j) {
            if (assets::kSndPrizeMask[j] == clip) {
                return Cheered(static_cast<int32_t>(SlotConf::prizeMask[j][1]));
            }
        }
    }
    if (clip == assets::kSndBall || clip == assets::kSndBallExtra) {
        // The counter tells how many balls are out, not which one came: a counter of "5" leads to
        // the number held in balls[4]. When the place equals BallsMax the text for the last extra
        // ball is used, whichever of the two clips played.
        const int32_t place = ShownBall(game);
        const bool last = place == SlotConf::BallsMax;
        return WithNumber(last ? kLastExtraBall : caption.text, BallNumber(game, place));
    }
    if (clip == assets::kSndBtnBet) {
        return WithNumber(caption.text, data.bet);
    }
    if (clip == assets::kSndOpenCard) {
        return data.cardOpen == 1 ? std::string(kOneCardOpen)
                                  : WithNumber(caption.text, data.cardOpen);
    }
    // Without speedChanged this clip falls through to the final return and keeps its caption about
    // new card numbers.
    if (clip == assets::kSndCardNum && speedChanged) {
        return WithNumber(kSpeed, game.speedValue);
    }
    if (clip == assets::kSndHeart) {
        return FillPieces(caption.text, "%prize",
                          kPrizeKindNames[static_cast<std::size_t>(HeartPrize(game))]);
    }
    if (clip == assets::kSndPay && game.jackpotPaying) {
        return std::string(kPayingJackpot);
    }
    return std::string(caption.text);
}

}  // namespace bingo
