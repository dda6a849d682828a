/*
 * Runs a bingo hand from its price to its payout. Play charges the bet, has NextHand shuffle and
 * evaluate thirty balls, and then either pays at once or opens the extra phase, which BuyExtra
 * extends ball by ball and StopExtra closes. The latest evaluation stays in result, from which the
 * ball exchanges, prices and payouts work, so a changed ball order must be evaluated again before
 * they go on. data.state guards the order of calls: an operation that does not fit it returns -1
 * and changes nothing. Init must run first, because marking depends on the tables built from the
 * cards.
 */
#include "model/Slot.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "model/SlotConf.h"

namespace bingo {

namespace {

constexpr const char* kCreditKey = "PCREDIT";
constexpr const char* kJackpotKey = "PJACKPOT1";
constexpr const char* kLastDailyKey = "PLASTDAILY";

constexpr int64_t kFreeCreditPause = 43200;  // twelve hours
// The pot grows by the hand's price in credits but is paid divided by this: a pot of 1000000 pays
// 400 credits, and a fraction is dropped.
constexpr uint32_t kJackpotUnitsPerCredit = 2500;
constexpr int kHandBalls = SlotConf::HandBalls;
constexpr int kPatternCount = SlotConf::PatternCount;
// One bit for each of a card's fifteen cells; the sixteenth bit of a card's share of the packed
// marks stays out.
constexpr uint32_t kFullCard = 0x7FFF;

/// The price table truncated to whole bets once, as the price rule reads it.
constexpr std::array<std::array<int32_t, 12>, 12> MakePriceBets() {
    std::array<std::array<int32_t, 12>, 12> out{};
    for (size_t k = 0; k < out.size(); ++k) {
        for (size_t e = 0; e < out[k].size(); ++e) {
            out[k][e] = static_cast<int32_t>(SlotConf::extraPrice[k][e]);
        }
    }
    return out;
}

constexpr auto kPriceBets = MakePriceBets();

/// Writes value with at least two digits; returns the end of what was written.
char* AppendTwoDigits(char* out, int value) {
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    char digits[12];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse. Zero still passes once, so 0
    // becomes 00 and 7 becomes 07.
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (n < 2) {
        digits[n++] = '0';
    }
    while (n > 0) {
        *out++ = digits[--n];
    }
    return out;
}

/// Exchanges each entry in order with one drawn from the whole list. A template so that a
/// concrete generator's draws inline and overlap with the exchanges.
template <class Random>
void ExchangeShuffle(std::array<uint8_t, 60>& balls, Random& random) {
    for (int k = 0; k < 60; ++k) {
        // Takes sixty draws, and positions already exchanged can be hit again. Narrowing the range
        // would change the order a seed gives and break agreement with the kernel's shuffle.
        std::swap(balls[k], balls[random.Range(0, 60)]);
    }
}

/// The ball order before its shuffle: the four cards' numbers, which lie one after the other.
void CardOrder(SlotData& data) {
    // Restarting from the cards makes a hand's order depend on the cards and the generator, not on
    // the hand before. Cell i of card n lands at position 15 * n + i.
    static_assert(sizeof(data.card) == sizeof(data.balls));
    std::memcpy(data.balls.data(), data.card.data(), sizeof(data.balls));
}

/// The statistics' counts per prize kind, after an evaluation: the record's counts, which this
/// loop adds in vector lanes.
void AddPrizeCounts(const std::array<uint32_t, 12>& counts, std::array<int64_t, 12>& into) {
    for (size_t k = 0; k < into.size(); ++k) {
        into[k] += counts[k];
    }
}

/// value moved into 1 to max, as the bet and open-card buttons step round.
int WrapInto(int value, int max) {
    // The remainder of a negative number is negative in C++, hence the correction: with max 4,
    // value 0 gives -1, then 3, then 4, while value 5 gives 1.
    const int offset = (value - 1) % max;
    return (offset < 0 ? offset + max : offset) + 1;
}

/// Adds to a balance, stopping at the 32-bit limits: a wrapped balance is a lost one.
void AddCredit(int32_t& credit, int64_t amount) {
    // The balance is widened before the addition so that the sum can be clamped. The amount may be
    // negative, as when BuyExtra charges for a ball.
    credit = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(credit) + amount,
                                                      std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

}  // namespace

// With another generator xoshiro_ is null and the shuffles draw through the RandomSource interface
// instead. silentLog_ also covers a missing log, so the debug path needs no null test of its own.
Slot::Slot(const Services& services)
    : services_(services),
      xoshiro_(dynamic_cast<XoshiroRandom*>(services.random)),
      kernel_(&HandKernel::For(ActiveSimdLevel())),
      silentLog_(services.log == nullptr || dynamic_cast<NullLog*>(services.log) != nullptr) {}

// ---- Life cycle, persistence and credit top-ups ----

void Slot::Init() {
    data.card = {};
    cardReference = {};
    stats.prizeCount = {};
    initied = true;
    // Cards come before balls, because the ball list is a copy of the card numbers.
    ShuffleCards();
    ShuffleBalls();
    data.bet = 1;
    data.cardOpen = static_cast<uint8_t>(SlotConf::CardMax);
    // A first start (no jackpot saved) keeps nothing of what the store held.
    const bool firstStart = services_.store->GetInt(kJackpotKey, 0) == 0;
    // firstStart has to be read before this call: Load replaces a missing jackpot with the minimum
    // and saves it, after which a first start would look like a later one.
    Load();
    data.state = SlotState::BET;
    checkJackLimits();
    if (!firstStart) {
        ResumeSaved();
    }
}

void Slot::tryInit() {
    if (!initied) {
        Init();
    }
}

void Slot::Load() {
    PreferenceStore& store = *services_.store;
    data.jackpot1 = static_cast<uint32_t>(store.GetInt(kJackpotKey, 0));
    if (data.jackpot1 == 0) {
        // No jackpot saved means a first start, whatever else the store holds.
        data.credit = static_cast<int32_t>(SlotConf::initialCredit);
        data.jackpot1 = static_cast<uint32_t>(SlotConf::JackpotMin);
        data.lastFreeCreditCan = 0;
        Save();
        return;
    }
    data.credit = store.GetInt(kCreditKey, static_cast<int32_t>(SlotConf::initialCredit));
    data.lastFreeCreditCan = static_cast<uint32_t>(store.GetInt(kLastDailyKey, 0));
}

void Slot::Save() {
    // Simulator mode skips NoteHand as well as the write. The play operations call Save last, so
    // that what is stored already includes their payouts and new state.
    if (isSimulator) {
        return;
    }
    NoteHand();
    WriteSaved();
}

void Slot::checkJackLimits() {
    if (data.jackpot1 < static_cast<uint32_t>(SlotConf::JackpotMin)) {
        data.jackpot1 = static_cast<uint32_t>(SlotConf::JackpotMin);
    }
    if (data.jackpot1 > static_cast<uint32_t>(SlotConf::JackpotMax)) {
        data.jackpot1 = static_cast<uint32_t>(SlotConf::JackpotMax);
    }
}

int64_t Slot::FreeCreditWait() {
    const int64_t now = services_.clock->Now();
    // Zero stands for a time never set; it becomes now, so the first free credit is due at once.
    // After a grant at time 1000 the next is due at 44200, and asking at 40000 returns 4200.
    if (data.lastFreeCreditCan == 0) {
        data.lastFreeCreditCan = now;
    }
    const int64_t wait = data.lastFreeCreditCan - now;
    return wait >= 0 ? wait : 0;
}

void Slot::AddFreeCredit() {
    // The grant does not test the wait itself; a caller that wants the pause kept asks
    // FreeCreditWait first.
    const int64_t now = services_.clock->Now();
    AddCredit(data.credit, SlotConf::freeCreditToAdd);
    data.lastFreeCreditCan = now + kFreeCreditPause;
    Save();
}

void Slot::AddRewardCredit() {
    AddCredit(data.credit, SlotConf::rewardCreditToAdd);
    Save();
}

void Slot::SetSimulator(bool on) {
    isSimulator = on;
}

// ---- Cards and ball order ----

void Slot::ShuffleCards() {
    RandomSource& random = *services_.random;
    for (int c = 0; c < 5; ++c) {
        std::array<uint8_t, 18> column{};
        for (int k = 0; k < 18; ++k) {
            // Column c owns the numbers 18c + 1 to 18c + 18, so column 1 holds 19 to 36 and no
            // number can occur in two columns.
            column[k] = static_cast<uint8_t>(18 * c + 1 + k);
        }
        for (int k = 0; k < 18; ++k) {
            std::swap(column[k], column[random.Range(0, 18)]);
        }
        for (int n = 0; n < SlotConf::CardMax; ++n) {
            // Each card takes its own three entries of the shuffled column, so the cards share no
            // number. Four cards use twelve of the eighteen; the other six are not in this game.
            std::array<uint8_t, 3> three = {column[3 * n], column[3 * n + 1], column[3 * n + 2]};
            std::sort(three.begin(), three.end());
            for (int row = 0; row < 3; ++row) {
                // Cells run row by row, five to a row: column 2 in row 1 is cell 7. Sorting first
                // makes the numbers rise from top to bottom.
                data.card[n].numbers[c + 5 * row] = three[row];
            }
        }
    }
    UpdateCardReference();
}

void Slot::UpdateCardReference() {
    for (int n = 0; n < SlotConf::CardMax; ++n) {
        for (int i = 0; i < 15; ++i) {
            const uint8_t v = data.card[n].numbers[i];
            cardReference[v][0] = static_cast<uint8_t>(n);
            cardReference[v][1] = static_cast<uint8_t>(i);
        }
    }
    // The kernels mark through places_, not through cardReference, so any change of card numbers
    // has to end with this rebuild or balls would mark the old cells.
    places_ = BallPlaces(cardReference);
}

void Slot::ShuffleBalls() {
    CardOrder(data);
    if (xoshiro_ != nullptr) {
        kernel_->shuffle(data.balls, *xoshiro_);
    } else {
        ExchangeShuffle(data.balls, *services_.random);
    }
}

int Slot::GetPrice() const {
    return static_cast<int>(data.cardOpen) * static_cast<int>(data.bet);
}

uint32_t Slot::PrizeValue(int kind) const {
    // A kind outside the table is moved to the nearest row, so -1 reads the prize of kind 0.
    return SlotConf::prizeTable[static_cast<size_t>(std::clamp(kind, 0, SlotConf::KindCount - 1))] *
           data.bet;
}

int Slot::SetBet(int bet) {
    // An open hand's next evaluation and price use data.bet, so changing it now would reprice a
    // hand already paid for at the old bet.
    if (data.state == SlotState::EXTRA) {
        return -1;
    }
    data.bet = static_cast<uint8_t>(WrapInto(bet, SlotConf::BetMax));
    return 0;
}

int Slot::SetCardsOpen(int cards) {
    // The open cards must not change during a hand either, since each extra ball evaluates them
    // afresh.
    if (data.state == SlotState::EXTRA) {
        return -1;
    }
    data.cardOpen = static_cast<uint8_t>(WrapInto(cards, SlotConf::CardMax));
    return 0;
}

// ---- Evaluation ----

SlotResult Slot::MarkBalls(int count) const {
    SlotResult out;
    Mark(count, out);
    return out;
}

SlotResult Slot::CheckPrizes(SlotResult result, bool extra, bool canJack) const {
    Check(result, extra, canJack);
    return result;
}

SlotResult Slot::ShownResult(int count) const {
    // While fewer than thirty balls are shown, a temporary record is evaluated for them, without
    // extra or jackpot, and the stored result stays as it is.
    return count < kHandBalls ? CheckPrizes(MarkBalls(count), false, false) : result;
}

int Slot::BitCount(int i) {
    // popcount takes only unsigned types; the cast makes a negative argument count its two's
    // complement bits, so -1 gives 32.
    return std::popcount(static_cast<uint32_t>(i));
}

HandSums Slot::Evaluate(int count, bool extra, bool canJack, SlotResult& out) const {
    // Marks come from the balls alone and out is rewritten, so nothing of its earlier content
    // matters; Check instead starts from the marks already in the record.
    const uint64_t marks = kernel_->mark(data.balls, count, places_);
    return kernel_->evaluate(marks, std::min<int>(data.cardOpen, SlotConf::CardMax), data.bet,
                             extra, canJack, out);
}

void Slot::Mark(int count, SlotResult& out) const {
    const uint64_t marks = kernel_->mark(data.balls, count, places_);
    for (int n = 0; n < SlotConf::CardMax; ++n) {
        // Card n's marks begin at bit 16n, so card 2 is read from bit 32. Other fields of the
        // record are left alone.
        out.cards[n].maskMark = static_cast<uint32_t>(marks >> (16 * n)) & kFullCard;
    }
}

void Slot::Check(SlotResult& out, bool extra, bool canJack) const {
    // The evaluation rewrites the whole record; what it must leave as it was is kept and put
    // back: the given marks, the closed cards, and without the extra switch the cells' wins.
    const int open = std::min<int>(data.cardOpen, SlotConf::CardMax);
    std::array<uint32_t, 4> marks{};
    std::array<std::array<uint32_t, 15>, 4> wins;
    std::array<BingoCardResult, 4> closed;
    uint64_t packed = 0;
    for (int n = 0; n < SlotConf::CardMax; ++n) {
        const BingoCardResult& card = out.cards[n];
        marks[n] = card.maskMark;
        // The kernel gets only the fifteen cell bits, while marks keeps the full word so that it
        // can be put back unchanged.
        packed |= static_cast<uint64_t>(card.maskMark & kFullCard) << (16 * n);
        if (n >= open) {
            closed[n] = card;
        } else if (!extra) {
            wins[n] = card.extraWin;
        }
    }
    kernel_->evaluate(packed, open, data.bet, extra, canJack, out);
    for (int n = 0; n < SlotConf::CardMax; ++n) {
        BingoCardResult& card = out.cards[n];
        if (n >= open) {
            // With the extra switch on, a closed card still takes the evaluation's extraWin, so
            // wins from an earlier evaluation do not linger there; its other fields return as they
            // were.
            const std::array<uint32_t, 15> cleared = card.extraWin;
            card = closed[n];
            if (extra) {
                card.extraWin = cleared;
            }
        } else if (!extra) {
            card.extraWin = wins[n];
        }
        card.maskMark = marks[n];
    }
}

// ---- Extra-ball price and steering ----

int Slot::GetExtraPrice(int ballPos) const {
    return ExtraPriceFrom(ballPos, [this](int k) { return result.goodCount[k]; });
}

// Prices the next extra ball from the good patterns per kind, which goods supplies: GetExtraPrice
// reads them from result, Play and BuyExtra from the sums just returned. Returns -1 only at thirty
// balls when nothing is near, which tells Play to close the hand; 0 is a free ball and keeps it
// open.
template <class Goods>
int Slot::ExtraPriceFrom(int ballPos, Goods goods) const {
    const int e = std::max(ballPos - kHandBalls, 0);
    const int column = std::min(e, 11);
    int32_t sum = 0;
    // "v" and "line" (kinds 10 and 11) never raise the price.
    for (int k = 0; k < 10; ++k) {
        sum += static_cast<int32_t>(goods(k)) * kPriceBets[k][column];
    }
    // Kinds 8 and 9 can keep a hand open even when their truncated prices add up to 0. Later, with
    // three or more of them and at least three extra balls drawn, they add one bet.
    const uint32_t near = goods(8) + goods(9);
    if (ballPos <= kHandBalls && sum == 0) {
        if (near == 0) {
            return -1;
        }
    } else if (near > 2 && e > 2) {
        sum += 1;
    }
    // The discount wraps where the price column stops: thirteen extra balls use price column 11
    // but discount column 1. If the sum is 6 bets and the discount 1, bet 5 gives a price of 25.
    const int32_t down = SlotConf::extraDown[data.hands % 15][e % 12];
    return std::max(sum - down, 0) * static_cast<int>(data.bet);
}

bool Slot::MoveExtra(bool hasPrize) {
    // The first extra ball makes the count 31 and reads entry 0; past the table's end no exchange
    // happens.
    const int index = static_cast<int>(data.ballCount) - 31;
    if (index < 0 || index >= static_cast<int>(SlotConf::removeFactorPrizeExtra.size())) {
        return false;
    }
    int32_t f = SlotConf::removeFactorPrizeExtra[index];
    if (data.credit <= 999) {
        f += 3;
    } else if (data.credit >= 50001) {
        f -= 2;
    }
    int offset = 0;
    // The sign picks the case and the size is a percentage. At -4 a ball that changed the prize is
    // exchanged when the draw is 0 to 3; at 4 the same draws exchange a ball that did not. The
    // generator is asked last, so a case already ruled out uses no draw.
    if (f < 0) {
        if (!hasPrize || services_.random->Range(0, 100) >= -f) {
            return false;
        }
        offset = 5;
    } else {
        if (f < 1 || hasPrize || services_.random->Range(0, 100) >= f) {
            return false;
        }
        offset = 11;
    }
    const int pos = static_cast<int>(data.ballCount) - 1;
    // The newest ball trades places with one 5 or 11 positions later, which then counts as drawn;
    // the list keeps its sixty numbers. pos + offset must stay below 60.
    std::swap(data.balls[pos], data.balls[pos + offset]);
    DebugChanged(pos);
    return true;
}

bool Slot::PrizeMove() {
    const int open = std::min<int>(data.cardOpen, SlotConf::CardMax);
    bool moved = false;
    for (int i = 0; i < open; ++i) {
        if (result.cards[i].prize != 0) {
            // The call stands before the || so that a later card still gets its turn after an
            // earlier one has moved a ball.
            moved = PrizeMove(i) || moved;
        }
    }
    return moved;
}

bool Slot::PrizeMove(int card) {
    const uint32_t paid = result.cards[card].maskMaskId;
    int chosen = -1;
    // Paid patterns are tried in index order with one draw each, skipping those with factor 0, and
    // the first success ends the search. The factor is a percentage: 10 becomes 12 at a balance of
    // 60000.
    for (int j = 0; j < kPatternCount; ++j) {
        if ((paid & (1u << j)) == 0 || SlotConf::removeFactorMask[j] == 0) {
            continue;
        }
        int32_t f = static_cast<int32_t>(SlotConf::removeFactorMask[j]);
        if (data.credit >= 100001) {
            f = static_cast<int32_t>(static_cast<float>(f) * 1.4f);
        } else if (data.credit >= 50001) {
            f = static_cast<int32_t>(static_cast<float>(f) * 1.2f);
        }
        if (services_.random->Range(0, 100) < f) {
            chosen = j;
            break;
        }
    }
    if (chosen < 0) {
        return false;
    }
    // Taking one cell's ball out of the first thirty is enough to break the pattern.
    const int cell = RandBit(SlotConf::prizeMask[chosen][0]);
    const uint8_t v = data.card[card].numbers[cell];
    const auto first = data.balls.begin();
    const auto found = std::find(first, first + kHandBalls, v);
    if (found == first + kHandBalls) {
        return false;
    }
    // The ball goes to one of positions 30 to 38, so it can still come up among the first nine
    // extra balls, and the ball from there takes its place.
    const int a = kHandBalls + services_.random->Range(0, 9);
    *found = data.balls[a];
    data.balls[a] = v;
    return true;
}

int Slot::RandBit(uint32_t mask) {
    // Starts at a random cell and walks round to the first set bit, with a single draw whatever
    // the mask. For bits 0 and 2, a start at 1 gives 2 and a start at 3 wraps round to 0. An empty
    // mask gives 0.
    const int r = services_.random->Range(0, 15);
    for (int o = 0; o < 15; ++o) {
        const int c = (r + o) % 15;
        if ((mask & (1u << c)) != 0) {
            return c;
        }
    }
    return 0;
}

// ---- Hand play ----

int Slot::Play() {
    if (data.state != SlotState::BET) {
        return -1;
    }
    const int32_t price = GetPrice();
    if (data.credit < price) {
        return -1;
    }
    data.credit -= price;
    stats.creditIn += price;
    // Holds the balance after the charge but before any payout; the jackpot and prize amounts are
    // filled in as they are paid.
    change = {data.credit, 0, 0};
    const HandSums sums = NextHand();
    DebugChanged(0);
    data.ballCount = kHandBalls;
    data.prize = result.prizeTotal;
    // Before the hand is counted; from the counts in hand, as GetExtraPrice would read them.
    extraPrice =
        ExtraPriceFrom(kHandBalls, [&sums](int k) { return sums.Count(sums.goodKinds, k); });
    // The price joins the pot before the jackpot is worked out, so a winning hand's own price
    // counts towards its payout.
    data.jackpot1 += static_cast<uint32_t>(price);
    data.hands += 1;
    AddPrizeCounts(result.prizeCount, stats.prizeCount);
    if (result.jackpot1 != 0) {
        const uint32_t amount = data.jackpot1 / kJackpotUnitsPerCredit;
        // Until here the field only tells that the jackpot was hit; from now on it holds the
        // credits paid.
        result.jackpot1 = amount;
        data.jackpot1 = static_cast<uint32_t>(SlotConf::JackpotMin);
        AddCredit(data.credit, amount);
        change.jackpotPaid = amount;
        stats.creditOut += amount;
        stats.creditOutJackpot += amount;
        stats.jackpot1Count += 1;
    }
    // Nothing is worth an extra ball, so the prize is paid now and the next Play may follow.
    // Otherwise it stays pending in data.prize.
    if (extraPrice < 0) {
        PayPrizes();
        extraPrice = 0;
        data.state = SlotState::BET;
    } else {
        data.state = SlotState::EXTRA;
    }
    // Judged on the thirty balls, so a prize won later with an extra ball does not take the hand
    // out of this count.
    if (result.prizeTotal == 0) {
        stats.noPrizeHand += 1;
    }
    Save();
    return 0;
}

HandSums Slot::NextHand() {
    HandSums sums;
    if (xoshiro_ != nullptr) {
        // deal shuffles the list as it finds it, so the card order must be restored first;
        // ShuffleBalls does that itself in the other branch.
        CardOrder(data);
        sums = kernel_->deal(data.balls, *xoshiro_, places_,
                             std::min<int>(data.cardOpen, SlotConf::CardMax), data.bet, result);
    } else {
        ShuffleBalls();
        sums = Evaluate(kHandBalls, true, true, result);
    }
    // Removal draws only for a paid pattern that may lose a ball, about one hand in fifty;
    // when it moved none the evaluation would not change.
    if (sums.Steerable() && PrizeMove()) {
        // The first thirty balls have changed, so both the record and the sums are stale. The
        // switches stay the same, as this is still the opening evaluation.
        sums = Evaluate(kHandBalls, true, true, result);
    }
    return sums;
}

void Slot::PayPrizes() {
    // data.prize is not cleared, so a second call would pay it again; the callers' state checks
    // and the return to BET keep it to one payment a hand.
    AddCredit(data.credit, data.prize);
    change.prizePaid = data.prize;
    stats.creditOut += data.prize;
    data.state = SlotState::BET;
}

int Slot::BuyExtra() {
    if (data.state != SlotState::EXTRA) {
        return -1;
    }
    // The pending prize counts as money: with 3 credits, a prize of 10 and a price of 8 the
    // purchase goes through, and the balance stands at -5 until the prize is paid.
    if (static_cast<int64_t>(data.credit) + data.prize < extraPrice) {
        return -1;
    }
    data.ballCount += 1;
    const int count = static_cast<int>(data.ballCount);
    // Kept before the evaluation overwrites result; comparing the totals shows whether this ball
    // changed the prize, which decides the exchange MoveExtra may make.
    const uint32_t previousTotal = result.prizeTotal;
    HandSums sums = Evaluate(count, true, false, result);
    const bool hasPrize = result.prizeTotal != previousTotal;
    if (MoveExtra(hasPrize)) {
        sums = Evaluate(count, true, false, result);
    }
    stats.extraBought += 1;
    // Charges the price quoted before this ball; the price of the next one is worked out only
    // further down.
    AddCredit(data.credit, -static_cast<int64_t>(extraPrice));
    stats.creditIn += extraPrice;
    change = {data.credit, 0, 0};
    if (data.ballCount >= static_cast<uint32_t>(SlotConf::BallsMax)) {
        data.state = SlotState::BET;
    }
    // From forty balls on, the hand goes on only while a good pattern of kind 0 is left. The sums
    // are those after any exchange.
    if (data.ballCount >= 40 && sums.Count(sums.goodKinds, 0) == 0) {
        data.state = SlotState::BET;
    }
    // Adds the whole record again after each ball, so these statistics count per evaluation rather
    // than per hand.
    AddPrizeCounts(result.prizeCount, stats.prizeCount);
    extraPrice = ExtraPriceFrom(count, [&sums](int k) { return sums.Count(sums.goodKinds, k); });
    // Must precede PayPrizes, which pays data.prize and would otherwise leave out what this ball
    // won.
    data.prize = result.prizeTotal;
    if (data.state == SlotState::BET) {
        PayPrizes();
    }
    Save();
    return 0;
}

int Slot::StopExtra() {
    if (data.state != SlotState::EXTRA) {
        return -1;
    }
    // No evaluation is needed: data.prize already holds the total from Play or the last BuyExtra.
    change = {data.credit, 0, 0};
    PayPrizes();
    Save();
    return 0;
}

void Slot::DebugChanged(int pos) {
    if (!silentLog_) {
        WriteDebugLine(pos);
    }
}

void Slot::WriteDebugLine(int pos) {
    DebugLog* log = services_.log;
    if (!log->Enabled()) {
        return;
    }
    // The text takes 45 characters: the prefix, a two-digit position, the bracket and twelve
    // two-digit balls with a space each.
    char line[96];
    char* out = line;
    for (const char c : {'D', 'e', 'b', 'u', 'g', '('}) {
        *out++ = c;
    }
    out = AppendTwoDigits(out, pos);
    *out++ = ')';
    for (int p = 30; p <= 41; ++p) {
        out = AppendTwoDigits(out, data.balls[p]);
        *out++ = ' ';
    }
    // The buffer has no terminating zero and ends with this call, so the log gets its length and
    // must not keep the view.
    log->Write(std::string_view(line, static_cast<size_t>(out - line)));
}

}  // namespace bingo
