#include "model/Slot.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "model/SlotConf.h"

namespace bingo {

namespace {

constexpr const char* kCreditKey = "PCREDIT";
constexpr const char* kJackpotKey = "PJACKPOT1";
constexpr const char* kLastDailyKey = "PLASTDAILY";

constexpr int64_t kFreeCreditPause = 43200;  // twelve hours
constexpr uint32_t kJackpotUnitsPerCredit = 2500;
constexpr int kHandBalls = SlotConf::HandBalls;
constexpr int kPatternCount = SlotConf::PatternCount;

/// For each pattern, the bit set of earlier patterns that contain it: a complete (or good)
/// pattern is left out when one of these is complete (or good) too.
constexpr std::array<uint32_t, SlotConf::prizeMask.size()> MakeContainers() {
    std::array<uint32_t, SlotConf::prizeMask.size()> out{};
    for (int j = 0; j < kPatternCount; ++j) {
        for (int q = 0; q < j; ++q) {
            if ((SlotConf::prizeMask[j][0] & ~SlotConf::prizeMask[q][0]) == 0) {
                out[j] |= 1u << q;
            }
        }
    }
    return out;
}

constexpr auto kContainers = MakeContainers();

constexpr uint32_t kFullCard = 0x7FFF;
constexpr uint32_t kAllPatterns = (1u << kPatternCount) - 1;

/// For one row of a card and a set of its unmarked cells: the patterns that miss at least
/// one (once) and at least two (twice) of those cells.
struct RowCover {
    uint32_t once = 0;
    uint32_t twice = 0;
};

/// Indexed [row][unmarked cells of the row], so that an evaluation finds the complete and
/// the one-short patterns of a card with three look-ups instead of a pass over the patterns.
constexpr std::array<std::array<RowCover, 32>, 3> MakeRowCover() {
    std::array<std::array<RowCover, 32>, 3> out{};
    for (int row = 0; row < 3; ++row) {
        for (uint32_t cells = 0; cells < 32; ++cells) {
            RowCover cover;
            for (int j = 0; j < kPatternCount; ++j) {
                const uint32_t missing = ((SlotConf::prizeMask[j][0] >> (5 * row)) & cells);
                const int n = std::popcount(missing);
                cover.once |= static_cast<uint32_t>(n >= 1) << j;
                cover.twice |= static_cast<uint32_t>(n >= 2) << j;
            }
            out[row][cells] = cover;
        }
    }
    return out;
}

constexpr auto kRowCover = MakeRowCover();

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
        std::swap(balls[k], balls[random.Range(0, 60)]);
    }
}

/// value moved into 1 to max, as the bet and open-card buttons step round.
int WrapInto(int value, int max) {
    const int offset = (value - 1) % max;
    return (offset < 0 ? offset + max : offset) + 1;
}

/// Adds to a balance, stopping at the 32-bit limits: a wrapped balance is a lost one.
void AddCredit(int32_t& credit, int64_t amount) {
    credit = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(credit) + amount,
                                                      std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

}  // namespace

Slot::Slot(const Services& services)
    : services_(services), xoshiro_(dynamic_cast<XoshiroRandom*>(services.random)) {}

// ---- Life cycle, persistence and credit top-ups ----

void Slot::Init() {
    data.card = {};
    cardReference = {};
    stats.prizeCount = {};
    initied = true;
    ShuffleCards();
    ShuffleBalls();
    data.bet = 1;
    data.cardOpen = static_cast<uint8_t>(SlotConf::CardMax);
    Load();
    data.state = SlotState::BET;
    checkJackLimits();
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
    if (isSimulator) {
        return;
    }
    // One change of the store: a crash keeps all three or none of them.
    const std::array<PreferenceEntry, 3> keys = {{
        {kCreditKey, data.credit},
        {kLastDailyKey, static_cast<int32_t>(static_cast<uint32_t>(data.lastFreeCreditCan))},
        {kJackpotKey, static_cast<int32_t>(data.jackpot1)},
    }};
    services_.store->SetInts(keys);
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
    if (data.lastFreeCreditCan == 0) {
        data.lastFreeCreditCan = now;
    }
    const int64_t wait = data.lastFreeCreditCan - now;
    return wait >= 0 ? wait : 0;
}

void Slot::AddFreeCredit() {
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
            column[k] = static_cast<uint8_t>(18 * c + 1 + k);
        }
        for (int k = 0; k < 18; ++k) {
            std::swap(column[k], column[random.Range(0, 18)]);
        }
        for (int n = 0; n < SlotConf::CardMax; ++n) {
            std::array<uint8_t, 3> three = {column[3 * n], column[3 * n + 1], column[3 * n + 2]};
            std::sort(three.begin(), three.end());
            for (int row = 0; row < 3; ++row) {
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
}

void Slot::ShuffleBalls() {
    for (size_t n = 0; n < data.card.size(); ++n) {
        const auto& numbers = data.card[n].numbers;
        std::copy(numbers.begin(), numbers.end(), data.balls.begin() + 15 * n);
    }
    if (xoshiro_ != nullptr) {
        // A local copy keeps the generator's state in registers: byte stores into the ball
        // order could otherwise alias it and force a reload after every exchange.
        XoshiroRandom local = *xoshiro_;
        ExchangeShuffle(data.balls, local);
        *xoshiro_ = local;
    } else {
        ExchangeShuffle(data.balls, *services_.random);
    }
}

int Slot::GetPrice() const {
    return static_cast<int>(data.cardOpen) * static_cast<int>(data.bet);
}

uint32_t Slot::PrizeValue(int kind) const {
    return SlotConf::prizeTable[static_cast<size_t>(std::clamp(kind, 0, SlotConf::KindCount - 1))] *
           data.bet;
}

int Slot::SetBet(int bet) {
    if (data.state == SlotState::EXTRA) {
        return -1;
    }
    data.bet = static_cast<uint8_t>(WrapInto(bet, SlotConf::BetMax));
    return 0;
}

int Slot::SetCardsOpen(int cards) {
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
    return count < kHandBalls ? CheckPrizes(MarkBalls(count), false, false) : result;
}

int Slot::BitCount(int i) {
    return std::popcount(static_cast<uint32_t>(i));
}

void Slot::Evaluate(int count, bool extra, bool canJack, SlotResult& out) const {
    // Field by field rather than a fresh record: the same result, without a block clear
    // on the hot path. Mark then writes every card's marks.
    for (BingoCardResult& card : out.cards) {
        card.maskGood = 0;
        card.maskPrize = 0;
        card.prize = 0;
        card.maskGoodId = 0;
        card.maskPrizeId = 0;
        card.maskMaskId = 0;
        card.maskMaskGoodId = 0;
        card.extraWin.fill(0);
    }
    out.maskPrizeGood.fill(0);
    out.goodCount.fill(0);
    out.prizeCount.fill(0);
    out.prizeTotal = 0;
    out.maskMaskId = 0;
    out.goodTotal = 0;
    out.jackpot1 = 0;
    Mark(count, out);
    Score(out, extra, canJack);
}

void Slot::Mark(int count, SlotResult& out) const {
    // Marks of all four cards packed 16 bits apart, so the loop carries only a register.
    uint64_t marks = 0;
    const int last = std::clamp(count, 0, static_cast<int>(data.balls.size()));
    for (int p = 0; p < last; ++p) {
        const auto& ref = cardReference[data.balls[p]];
        marks |= uint64_t{1} << (16 * (ref[0] & 3) + (ref[1] & 15));
    }
    for (int n = 0; n < SlotConf::CardMax; ++n) {
        out.cards[n].maskMark = static_cast<uint32_t>(marks >> (16 * n)) & kFullCard;
    }
}

void Slot::Check(SlotResult& out, bool extra, bool canJack) const {
    out.prizeTotal = 0;
    out.maskMaskId = 0;
    out.goodTotal = 0;
    out.jackpot1 = 0;
    out.maskPrizeGood = {};
    out.goodCount = {};
    out.prizeCount = {};
    if (extra) {
        for (BingoCardResult& card : out.cards) {
            card.extraWin = {};
        }
    }
    const int open = std::min<int>(data.cardOpen, SlotConf::CardMax);
    for (int i = 0; i < open; ++i) {
        BingoCardResult& card = out.cards[i];
        card.maskGood = 0;
        card.maskGoodId = 0;
        card.maskPrize = 0;
        card.maskMaskId = 0;
        card.maskPrizeId = 0;
        card.prize = 0;
        card.maskMaskGoodId = 0;
    }
    Score(out, extra, canJack);
}

void Slot::Score(SlotResult& out, bool extra, bool canJack) const {
    const uint32_t bet = data.bet;
    const int open = std::min<int>(data.cardOpen, SlotConf::CardMax);
    uint32_t total = 0;
    uint32_t paidAnywhere = 0;
    uint32_t goodTotal = 0;
    bool fullCard = false;
    for (int i = 0; i < open; ++i) {
        BingoCardResult& card = out.cards[i];
        // Every complete pattern and every pattern missing one cell, counted or not: the
        // containment rule compares against all of them.
        const uint32_t unmarked = ~card.maskMark & kFullCard;
        const RowCover& top = kRowCover[0][unmarked & 0x1F];
        const RowCover& middle = kRowCover[1][(unmarked >> 5) & 0x1F];
        const RowCover& bottom = kRowCover[2][unmarked >> 10];
        const uint32_t once = top.once | middle.once | bottom.once;
        const uint32_t twice = top.twice | middle.twice | bottom.twice | (top.once & middle.once) |
                               (top.once & bottom.once) | (middle.once & bottom.once);
        const uint32_t complete = kAllPatterns & ~once;
        const uint32_t good = once & ~twice;

        uint32_t maskPrize = 0;
        uint32_t maskPrizeId = 0;
        uint32_t maskMaskId = 0;
        uint32_t prize = 0;
        for (uint32_t left = complete; left != 0; left &= left - 1) {
            const int j = std::countr_zero(left);
            if ((complete & kContainers[j]) != 0) {
                continue;
            }
            const uint32_t kind = SlotConf::prizeMask[j][1];
            maskPrize |= SlotConf::prizeMask[j][0];
            maskPrizeId |= 1u << kind;
            maskMaskId |= 1u << j;
            prize += SlotConf::prizeTable[kind] * bet;
            out.prizeCount[kind] += 1;
        }
        uint32_t maskGood = 0;
        uint32_t maskGoodId = 0;
        uint32_t maskMaskGoodId = 0;
        for (uint32_t left = good; left != 0; left &= left - 1) {
            const int j = std::countr_zero(left);
            if ((good & kContainers[j]) != 0) {
                continue;
            }
            const uint32_t kind = SlotConf::prizeMask[j][1];
            const uint32_t missing = unmarked & SlotConf::prizeMask[j][0];
            maskGood |= missing;
            out.maskPrizeGood[kind] |= missing;
            maskGoodId |= 1u << kind;
            maskMaskGoodId |= 1u << j;
            if (extra) {
                const uint32_t win = SlotConf::prizeTable[kind] * bet;
                out.goodCount[kind] += 1;
                card.extraWin[std::countr_zero(missing)] += win;
                goodTotal += win;
            }
        }
        card.maskGood = maskGood;
        card.maskPrize = maskPrize;
        card.prize = prize;
        card.maskGoodId = maskGoodId;
        card.maskPrizeId = maskPrizeId;
        card.maskMaskId = maskMaskId;
        card.maskMaskGoodId = maskMaskGoodId;
        paidAnywhere |= maskMaskId;
        total += prize;
        fullCard = fullCard || (maskPrizeId & 1u) != 0;
    }
    out.prizeTotal += total;
    out.maskMaskId |= paidAnywhere;
    out.goodTotal += goodTotal;
    if (canJack && fullCard) {
        out.jackpot1 = 1;
    }
}

// ---- Extra-ball price and steering ----

int Slot::GetExtraPrice(int ballPos) const {
    const int e = std::max(ballPos - kHandBalls, 0);
    const int column = std::min(e, 11);
    const auto& goods = result.goodCount;
    int32_t sum = 0;
    // "v" and "line" (kinds 10 and 11) never raise the price.
    for (int k = 0; k < 10; ++k) {
        sum += static_cast<int32_t>(goods[k]) * kPriceBets[k][column];
    }
    const uint32_t near = goods[8] + goods[9];
    if (ballPos <= kHandBalls && sum == 0) {
        if (near == 0) {
            return -1;
        }
    } else if (near > 2 && e > 2) {
        sum += 1;
    }
    const int32_t down = SlotConf::extraDown[data.hands % 15][e % 12];
    return std::max(sum - down, 0) * static_cast<int>(data.bet);
}

bool Slot::MoveExtra(bool hasPrize) {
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
    std::swap(data.balls[pos], data.balls[pos + offset]);
    DebugChanged(pos);
    return true;
}

void Slot::PrizeMove() {
    const int open = std::min<int>(data.cardOpen, SlotConf::CardMax);
    for (int i = 0; i < open; ++i) {
        if (result.cards[i].prize != 0) {
            PrizeMove(i);
        }
    }
}

void Slot::PrizeMove(int card) {
    const uint32_t paid = result.cards[card].maskMaskId;
    int chosen = -1;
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
        return;
    }
    const int cell = RandBit(SlotConf::prizeMask[chosen][0]);
    const uint8_t v = data.card[card].numbers[cell];
    const auto first = data.balls.begin();
    const auto found = std::find(first, first + kHandBalls, v);
    if (found == first + kHandBalls) {
        return;
    }
    const int a = kHandBalls + services_.random->Range(0, 9);
    *found = data.balls[a];
    data.balls[a] = v;
}

int Slot::RandBit(uint32_t mask) {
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
    change = {data.credit, 0, 0};
    NextHand();
    DebugChanged(0);
    data.ballCount = kHandBalls;
    data.prize = result.prizeTotal;
    extraPrice = GetExtraPrice(kHandBalls);  // before the hand is counted
    data.jackpot1 += static_cast<uint32_t>(price);
    data.hands += 1;
    for (size_t k = 0; k < stats.prizeCount.size(); ++k) {
        stats.prizeCount[k] += result.prizeCount[k];
    }
    if (result.jackpot1 != 0) {
        const uint32_t amount = data.jackpot1 / kJackpotUnitsPerCredit;
        result.jackpot1 = amount;
        data.jackpot1 = static_cast<uint32_t>(SlotConf::JackpotMin);
        AddCredit(data.credit, amount);
        change.jackpotPaid = amount;
        stats.creditOut += amount;
        stats.creditOutJackpot += amount;
        stats.jackpot1Count += 1;
    }
    if (extraPrice < 0) {
        PayPrizes();
        extraPrice = 0;
        data.state = SlotState::BET;
    } else {
        data.state = SlotState::EXTRA;
    }
    if (result.prizeTotal == 0) {
        stats.noPrizeHand += 1;
    }
    Save();
    return 0;
}

void Slot::NextHand() {
    ShuffleBalls();
    Evaluate(kHandBalls, true, true, result);
    if (result.prizeTotal != 0) {
        // Removal seldom moves a ball; when it moved none the evaluation would not change.
        const std::array<uint8_t, 60> before = data.balls;
        PrizeMove();
        if (data.balls != before) {
            Evaluate(kHandBalls, true, true, result);
        }
    }
}

void Slot::PayPrizes() {
    AddCredit(data.credit, data.prize);
    change.prizePaid = data.prize;
    stats.creditOut += data.prize;
    data.state = SlotState::BET;
}

int Slot::BuyExtra() {
    if (data.state != SlotState::EXTRA) {
        return -1;
    }
    if (static_cast<int64_t>(data.credit) + data.prize < extraPrice) {
        return -1;
    }
    data.ballCount += 1;
    const int count = static_cast<int>(data.ballCount);
    const uint32_t previousTotal = result.prizeTotal;
    Evaluate(count, true, false, result);
    const bool hasPrize = result.prizeTotal != previousTotal;
    if (MoveExtra(hasPrize)) {
        Evaluate(count, true, false, result);
    }
    stats.extraBought += 1;
    AddCredit(data.credit, -static_cast<int64_t>(extraPrice));
    stats.creditIn += extraPrice;
    change = {data.credit, 0, 0};
    if (data.ballCount >= static_cast<uint32_t>(SlotConf::BallsMax)) {
        data.state = SlotState::BET;
    }
    if (data.ballCount >= 40 && result.goodCount[0] == 0) {
        data.state = SlotState::BET;
    }
    for (size_t k = 0; k < stats.prizeCount.size(); ++k) {
        stats.prizeCount[k] += result.prizeCount[k];
    }
    extraPrice = GetExtraPrice(count);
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
    change = {data.credit, 0, 0};
    PayPrizes();
    Save();
    return 0;
}

void Slot::DebugChanged(int pos) {
    DebugLog* log = services_.log;
    if (log == nullptr || !log->Enabled()) {
        return;
    }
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
    log->Write(std::string_view(line, static_cast<size_t>(out - line)));
}

}  // namespace bingo
