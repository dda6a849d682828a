/*
 * Turns the counters of finished simulation runs into output: aligned text, JSON, CSV and one-line
 * step traces. SummaryText and SummaryJson describe one configuration and hand the figures that
 * need whole hands to AppendHandFigures and AddHandFigures; SweepText, SweepJson and RowsCsv cover
 * a list of rows, with SweepJson calling SummaryJson for each. The functions keep no state between
 * calls. What was counted comes from SimTotals, what was asked from SimOptions, and timing,
 * threads and mode from SimRunInfo. Figures without a finite value pass through Fixed, Number or
 * CsvNumber, which make them "-", null or an empty field.
 */
#include "app/sim/SimReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/sim/SimConfidence.h"
#include "app/version/ProgramVersion.h"
#include "model/Slot.h"
#include "model/SlotConf.h"

namespace bingo {

namespace {

/// The commit the tool was built from; null outside a git checkout.
nlohmann::json CommitJson() {
    // The empty string BuildCommit gives when there is no commit is turned into null, so a reader
    // of the JSON need not treat "" as a special case.
    return BuildCommit().empty() ? nlohmann::json(nullptr)
                                 : nlohmann::json(std::string(BuildCommit()));
}

// Gives the first character of a trace line. The switch has no default, so a new Op needs a case
// here or its steps are traced as '?'.
char OpLetter(SimulationRun::Op op) {
    switch (op) {
        case SimulationRun::Op::PLAY:
            return 'P';
        case SimulationRun::Op::BUY_EXTRA:
            return 'B';
        case SimulationRun::Op::STOP_EXTRA:
            return 'S';
    }
    return '?';
}

// Zero hands give 0 rather than a division by zero. Both counts are cast first, as an integer
// division would cut 7 prizes in 2 hands from 3.5 to 3.
double PerHand(int64_t count, int64_t hands) {
    return hands == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(hands);
}

// A run too short to be timed reports 0 hands per second, not infinity, so the text and the JSON
// always get a finite number.
double HandsPerSecond(const SimTotals& totals, const SimRunInfo& info) {
    return info.seconds > 0 ? static_cast<double>(totals.hands) / info.seconds : 0.0;
}

std::string Mode(const SimRunInfo& info) {
    return info.options.sequential ? "sequential" : "parallel";
}

// A percentage: 1 of 8 gives 12.5, and a whole of 0 gives 0. The result is not capped at 100, as
// the balance bands use it for credits out over credits in, which can exceed it.
double Share(int64_t part, int64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole) * 100.0;
}

/// NaN and the infinities as JSON's null.
nlohmann::json Number(double value) {
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(nullptr);
}

/// Hands per hand that paid it: the odds "1 in N"; infinite when none did.
double OddsOneIn(int64_t with, int64_t hands) {
    // Testing with first also covers a run without hands, so 0 / 0 never arises. 4 hands of 1000
    // give 250.
    return with == 0 ? std::numeric_limits<double>::infinity()
                     : static_cast<double>(hands) / static_cast<double>(with);
}

/// Prize credits an extra ball brought per credit paid for it; NaN when it was always free.
double ReturnPerCredit(int64_t won, int64_t paid) {
    // 30 credits won for 20 paid give 1.5. The NaN becomes "-" in the text and null in the JSON,
    // which keeps "always free" apart from a real return of 0.
    return paid == 0 ? std::numeric_limits<double>::quiet_NaN()
                     : static_cast<double>(won) / static_cast<double>(paid);
}

// Names a band of wins measured in stakes. Band b runs from above winBandTop[b - 1] up to
// winBandTop[b]; band 0 is a hand without a win, and index winBandTop.size() is the open band
// above the last limit. Larger indexes are not allowed.
std::string WinBandName(size_t band) {
    const auto& top = SimTotals::winBandTop;
    if (band == 0) {
        return "0";
    }
    // This label is fixed text, so it has to be changed together with the table if the first limit
    // above zero is no longer 1.
    if (band == 1) {
        return "up to 1";
    }
    if (band == top.size()) {
        return fmt::format("over {}", top.back());
    }
    return fmt::format("{} to {}", top[band - 1], top[band]);
}

// balanceBandFrom holds the lowest balance of each band, so a band ends one credit below the next
// start: starts of 100 and 500 give "100 to 499". The table needs at least two entries, as band 0
// reads from[1].
std::string BalanceBandName(size_t band) {
    const auto& from = SimTotals::balanceBandFrom;
    if (band == 0) {
        return fmt::format("up to {}", from[1] - 1);
    }
    // The last band has no next start to read, so it is tested before from[band + 1] is used.
    if (band + 1 == from.size()) {
        return fmt::format("{} and up", from[band]);
    }
    return fmt::format("{} to {}", from[band], from[band + 1] - 1);
}

// 4 hands of 1000 give "1 in 250.0". A kind that no hand paid gives "never", also when no hands
// were played.
std::string Odds(int64_t with, int64_t hands) {
    const double odds = OddsOneIn(with, hands);
    return std::isfinite(odds) ? fmt::format("1 in {:.1f}", odds) : std::string("never");
}

/// The range of the odds "1 in N" of a kind that hands with of hands paid, at level: N from
/// the upper end of the rate's interval to the lower (infinite when that is 0).
std::pair<double, double> OddsRange(int64_t with, int64_t hands, int32_t level) {
    const RateInterval rate = WilsonInterval(with, hands, level);
    const double inf = std::numeric_limits<double>::infinity();
    // Taking the reciprocal swaps the ends: a rate between 0.001 and 0.002 becomes 1 in 500 to 1
    // in 1000. The tests for 0 replace a division by zero with infinity, which the callers check
    // for.
    return {rate.high > 0 ? 1.0 / rate.high : inf, rate.low > 0 ? 1.0 / rate.low : inf};
}

// Formats the range for the last column of the prize table. Without hands there is no rate to
// estimate, so "-" is returned before WilsonInterval is asked.
std::string OddsRangeText(int64_t with, int64_t hands, int32_t level) {
    if (hands == 0) {
        return "-";
    }
    const auto [low, high] = OddsRange(with, hands, level);
    // The low end sets the decimals for both ends, so the two numbers of a range are shown alike:
    // a low end of 15.58 gives two decimals, one of 228.2 gives one.
    const int decimals = OddsDecimals(low);
    // The high end is infinite when the rate's interval reaches down to 0, as can happen for a
    // kind not yet seen; then just the low end can be stated.
    if (!std::isfinite(high)) {
        return fmt::format("more than 1 in {:.{}f}", low, decimals);
    }
    return fmt::format("1 in {:.{}f} to {:.{}f}", low, decimals, high, decimals);
}

// For figures that can lack a value, such as a deviation or a half-width; a NaN printed as such
// would otherwise reach the tables.
std::string Fixed(double value, int decimals) {
    return std::isfinite(value) ? fmt::format("{:.{}f}", value, decimals) : std::string("-");
}

/// What a share of a run says it is.
std::string ShareText(const SimOptions& o) {
    return fmt::format("{} of {} of the run; bingo-sim merge adds the parts up", o.shard, o.shards);
}

/// The figures that only whole hands show, after the summary's first part.
void AppendHandFigures(std::string& text, const SimTotals& t, const SimOptions& o) {
    // Pads the label to 18 columns so that the values line up with the rows SummaryText has
    // already written. A longer label is not cut but pushes its value to the right.
    auto row = [&text](std::string_view label, const std::string& value) {
        text += fmt::format("{:<18}{}\n", label, value);
    };
    row("net per hand",
        fmt::format("standard deviation {} credits, {} stakes; volatility index (90 %) {}",
                    Fixed(t.NetSdCredits(), 3), Fixed(NetSdStakes(t, o), 3),
                    Fixed(VolatilityIndex90(t, o), 3)));
    row("hits", fmt::format("{:.3f} % of hands with the thirty balls, {:.3f} % with the extra "
                            "balls too",
                            t.HitPercent(), t.HitWithExtraPercent()));
    // The total is RtpPercent itself, not the sum of the three printed parts, so the parts can
    // differ from it in the last digit through rounding.
    row("return split",
        fmt::format("thirty balls {:.3f} % + extra balls {:.3f} % + jackpot {:.3f} % = {:.3f} %",
                    t.ReturnPercent(t.thirtyBallCredits), t.ReturnPercent(t.extraBallCredits),
                    t.ReturnPercent(t.creditOutJackpot), t.RtpPercent()));
    if (t.refusedExtra > 0) {
        row("refused extras", fmt::format("{} extra balls the balance could not pay; those hands "
                                          "were closed",
                                          t.refusedExtra));
    }

    text += fmt::format("{:<18}{:>14}  {:>10}  {:>11}\n", "win in stakes", "hands", "% of hands",
                        "% of payout");
    // Here and in the tables below, a row's label takes two spaces and 16 columns, matching the 18
    // of the heading. Change the widths of a heading and its rows together. Empty win bands are
    // still listed.
    for (size_t b = 0; b < SimTotals::winBands; ++b) {
        text +=
            fmt::format("  {:<16}{:>14}  {:>10.4f}  {:>11.4f}\n", WinBandName(b), t.bandHands[b],
                        Share(t.bandHands[b], t.hands), t.PayoutSharePercent(t.bandCredits[b]));
    }

    const int32_t level = o.confidenceLevel;
    text += fmt::format("{:<18}{:>14}  {:>16}  {:>10}  {:>11}  odds, {} % interval\n", "prize paid",
                        "hands", "odds", "return %", "% of return", confidence::Text(level));
    // Uses kindHands, the hands that paid a kind, not the prizeCount that the "prize kind" table
    // of SummaryText shows. The index k is shared by prizeName, kindHands and kindCredits, so
    // their order must agree.
    for (size_t k = 0; k < SlotConf::prizeName.size(); ++k) {
        text += fmt::format(
            "  {:<16}{:>14}  {:>16}  {:>10.4f}  {:>11.4f}  {}\n", SlotConf::prizeName[k],
            t.kindHands[k], Odds(t.kindHands[k], t.hands), t.ReturnPercent(t.kindCredits[k]),
            t.PayoutSharePercent(t.kindCredits[k]), OddsRangeText(t.kindHands[k], t.hands, level));
    }

    if (t.extraBought == 0) {
        row("extra ball", "none bought");
    } else {
        text += fmt::format("{:<18}{:>14}  {:>10}  {:>10}  {:>10}  {:>10}\n", "extra ball",
                            "bought", "% of hands", "mean price", "free", "return/cr");
        // Index 0 is ball 31, the first after the thirty balls. Balls nobody bought are skipped,
        // which also keeps the mean price below from dividing by zero.
        for (size_t i = 0; i < SimTotals::extraBalls; ++i) {
            if (t.ballBought[i] == 0) {
                continue;
            }
            // The mean price spreads the credits paid over ballBought: 60 credits for 40 balls
            // print as 1.5000. The last column is "-" when nothing was paid for that ball.
            text += fmt::format(
                "  {:<16}{:>14}  {:>10.4f}  {:>10.4f}  {:>10}  {:>10}\n", fmt::format("{}", 31 + i),
                t.ballBought[i], Share(t.ballBought[i], t.hands),
                static_cast<double>(t.ballPaid[i]) / static_cast<double>(t.ballBought[i]),
                t.ballFree[i], Fixed(ReturnPerCredit(t.ballWon[i], t.ballPaid[i]), 4));
        }
    }

    text += fmt::format("{:<18}{:>14}  {:>10}  {:>16}\n", "balance band", "hands", "% of hands",
                        "return to player");
    // Bands in which no hand was played are left out here, while AddHandFigures lists them too.
    // The return compares credits out with credits in of that band alone and can pass 100 %.
    for (size_t b = 0; b < SimTotals::balanceBandFrom.size(); ++b) {
        if (t.balanceHands[b] == 0) {
            continue;
        }
        text += fmt::format("  {:<16}{:>14}  {:>10.4f}  {:>14.3f} %\n", BalanceBandName(b),
                            t.balanceHands[b], Share(t.balanceHands[b], t.hands),
                            Share(t.balanceOut[b], t.balanceIn[b]));
    }
}

/// OddsRange as [from, to], an end that is infinite as null; null without hands.
nlohmann::json OddsRangeJson(int64_t with, int64_t hands, int32_t level) {
    // Without hands the whole field is null. With hands it is an array of two, where a single null
    // marks an open end, as in [250.0, null].
    if (hands == 0) {
        return nullptr;
    }
    const auto [low, high] = OddsRange(with, hands, level);
    return nlohmann::json::array({Number(low), Number(high)});
}

/// An interval of the return: [low, high], or null without one.
nlohmann::json IntervalJson(double rtp, double half) {
    // A half-width of NaN is the sign that there is no interval. A return of 95 with a half-width
    // of 0.5 gives [94.5, 95.5].
    return std::isnan(half) ? nlohmann::json(nullptr)
                            : nlohmann::json::array({rtp - half, rtp + half});
}

/// What only whole hands show, as JSON fields.
void AddHandFigures(nlohmann::json& j, const SimTotals& t, const SimOptions& o) {
    j["netSdCredits"] = Number(t.NetSdCredits());
    j["netSdStakes"] = Number(NetSdStakes(t, o));
    j["volatilityIndex90"] = Number(VolatilityIndex90(t, o));
    j["handsPaid"] = t.handsPaid;
    j["hitFrequencyWithExtraPercent"] = t.HitWithExtraPercent();
    j["returnSplit"] = {
        {"thirtyBallCredits", t.thirtyBallCredits},
        {"extraBallCredits", t.extraBallCredits},
        {"jackpotCredits", t.creditOutJackpot},
        {"thirtyBallsPercent", Number(t.ReturnPercent(t.thirtyBallCredits))},
        {"extraBallsPercent", Number(t.ReturnPercent(t.extraBallCredits))},
        {"jackpotPercent", Number(t.ReturnPercent(t.creditOutJackpot))},
    };
    nlohmann::json bands = nlohmann::json::array();
    for (size_t b = 0; b < SimTotals::winBands; ++b) {
        // The last band has no upper limit, and winBandTop[b] would lie past the end of the table
        // there; band 0 likewise has no entry before it. The conditions below choose null before
        // either index is used.
        const bool last = b == SimTotals::winBandTop.size();
        bands.push_back({
            {"band", WinBandName(b)},
            {"overStakes",
             b == 0 ? nlohmann::json(nullptr) : nlohmann::json(SimTotals::winBandTop[b - 1])},
            {"upToStakes",
             last ? nlohmann::json(nullptr) : nlohmann::json(SimTotals::winBandTop[b])},
            {"hands", t.bandHands[b]},
            {"credits", t.bandCredits[b]},
            {"handsPercent", Share(t.bandHands[b], t.hands)},
            {"payoutPercent", t.PayoutSharePercent(t.bandCredits[b])},
        });
    }
    j["winDistribution"] = bands;
    nlohmann::json kinds = nlohmann::json::array();
    // A kind that was never paid stays in the list with hands 0. Its odds are infinite and so
    // become null through Number.
    for (size_t k = 0; k < SlotConf::prizeName.size(); ++k) {
        kinds.push_back({
            {"kind", k},
            {"name", std::string(SlotConf::prizeName[k])},
            {"hands", t.kindHands[k]},
            {"credits", t.kindCredits[k]},
            {"oddsOneIn", Number(OddsOneIn(t.kindHands[k], t.hands))},
            {"oddsInterval", OddsRangeJson(t.kindHands[k], t.hands, o.confidenceLevel)},
            {"rtpPercent", Number(t.ReturnPercent(t.kindCredits[k]))},
            {"returnSharePercent", t.PayoutSharePercent(t.kindCredits[k])},
        });
    }
    j["prizeReturn"] = kinds;
    nlohmann::json balls = nlohmann::json::array();
    // Lists each extra ball, bought or not, so an entry's position depends only on the ball's
    // number. A ball never bought has a null meanPrice, as there is nothing to average.
    for (size_t i = 0; i < SimTotals::extraBalls; ++i) {
        const int64_t bought = t.ballBought[i];
        balls.push_back({
            {"ball", 31 + i},
            {"bought", bought},
            {"boughtPercent", Share(bought, t.hands)},
            {"free", t.ballFree[i]},
            {"credits", t.ballPaid[i]},
            {"meanPrice", bought == 0 ? nlohmann::json(nullptr)
                                      : nlohmann::json(static_cast<double>(t.ballPaid[i]) /
                                                       static_cast<double>(bought))},
            {"won", t.ballWon[i]},
            {"returnPerCredit", Number(ReturnPerCredit(t.ballWon[i], t.ballPaid[i]))},
        });
    }
    j["extraBalls"] = balls;
    nlohmann::json balance = nlohmann::json::array();
    // Empty bands are kept. Where no credits went in, rtpPercent is null, because Share would give
    // 0, which reads like a measured return of nothing.
    for (size_t b = 0; b < SimTotals::balanceBandFrom.size(); ++b) {
        balance.push_back({
            {"band", BalanceBandName(b)},
            {"hands", t.balanceHands[b]},
            {"handsPercent", Share(t.balanceHands[b], t.hands)},
            {"creditIn", t.balanceIn[b]},
            {"creditOut", t.balanceOut[b]},
            {"rtpPercent", t.balanceIn[b] == 0
                               ? nlohmann::json(nullptr)
                               : nlohmann::json(Share(t.balanceOut[b], t.balanceIn[b]))},
        });
    }
    j["balanceBands"] = balance;
    // startBalance, topUpBelow and topUpAmount repeat what was asked for; startBalances and
    // endBalances come from the counters.
    j["refusedExtra"] = t.refusedExtra;
    j["startBalance"] = o.startBalance;
    j["topUpBelow"] = o.topUpBelow;
    j["topUpAmount"] = o.topUpAmount;
    j["startBalances"] = t.startBalances;
    j["endBalances"] = t.endBalances;
}

}  // namespace

// Writes the operation's letter and return value, then the slot's fields as key=value pairs and
// the balls after "b=". The state is written as its number. The slot is read as it stands, so call
// this straight after the step and before the next one.
std::string TraceLine(const SimulationRun::StepResult& step, const Slot& slot) {
    const SlotData& d = slot.data;
    std::string line =
        fmt::format("{} {} c={} p={} j={} h={} s={} n={} x={} r={} b=", OpLetter(step.op), step.ret,
                    d.credit, d.prize, d.jackpot1, d.hands, static_cast<int32_t>(d.state),
                    d.ballCount, slot.extraPrice, slot.result.prizeTotal);
    // The bound is inclusive: 41 values, from index 0 to index 40, with commas between them and
    // none at the end.
    for (int i = 0; i <= 40; ++i) {
        if (i > 0) {
            line += ',';
        }
        line += fmt::format("{}", d.balls[static_cast<size_t>(i)]);
    }
    return line;
}

std::string SummaryText(const SimTotals& totals, const SimRunInfo& info) {
    // The row made here has an empty trace and precisionReached false, so use the overload for a
    // SimRow when a precision has to be reported as reached.
    return SummaryText(SimRow{info.options, totals}, info);
}

// Counters and options come from the row, while mode, threads and time come from info. In a sweep
// info describes the whole run, so seed, cards, bet and level must be read from the row.
std::string SummaryText(const SimRow& r, const SimRunInfo& info) {
    const SimTotals& totals = r.totals;
    const SimOptions& o = r.options;
    const int32_t level = o.confidenceLevel;
    std::string text;
    auto row = [&text](std::string_view label, const std::string& value) {
        text += fmt::format("{:<18}{}\n", label, value);
    };
    row("seed", fmt::format("{}", o.seed));
    if (o.shards > 0) {
        row("share", ShareText(o));
    }
    row("hands",
        fmt::format("{} ({} cards, bet {}, extra {}; {}, {} thread{})", totals.hands, o.cards,
                    o.bet, o.extra, Mode(info), info.threads, info.threads == 1 ? "" : "s"));
    row("credits in", fmt::format("{}", totals.creditIn));
    row("credits out", fmt::format("{}", totals.creditOut));
    // The half-width is NaN when there are too few batches to estimate the spread. It is tested
    // first so that the row says so instead of printing "nan".
    const double half = totals.RtpHalfWidthPercent(level);
    const double rtp = totals.RtpPercent();
    if (std::isnan(half)) {
        row("return to player", fmt::format("{:.3f} % (too few batches for an interval)", rtp));
    } else {
        row("return to player",
            fmt::format("{:.3f} % +/- {:.3f} ({} % interval {:.3f} to {:.3f}, {} batches)", rtp,
                        half, confidence::Text(level), rtp - half, rtp + half, totals.batches));
    }
    // A precision of 0 means none was asked. When one was, o.hands is the most that could be
    // played and totals.hands what was played until the target was met.
    if (o.precision > 0.0) {
        row("precision",
            r.precisionReached
                ? fmt::format("+/- {} asked: reached after {} hands (at most {})", o.precision,
                              totals.hands, o.hands)
                : fmt::format("+/- {} asked: not reached within {} hands", o.precision, o.hands));
    }
    row("hit frequency",
        fmt::format("{:.3f} % of hands win with the thirty balls", totals.HitPercent()));
    row("jackpots", fmt::format("{} won, {} credits, {:.3f} % of the payout", totals.jackpot1Count,
                                totals.creditOutJackpot, totals.JackpotSharePercent()));
    row("extra balls", fmt::format("{} bought ({:.4f} per hand)", totals.extraBought,
                                   PerHand(totals.extraBought, totals.hands)));
    row("top-ups", fmt::format("{} credits", totals.topUps));
    row("largest win", fmt::format("{} credits in one hand", totals.largestWin));
    text += fmt::format("{:<18}{:>14}  {:>12}\n", "prize kind", "count", "per hand");
    // Seven decimals keep rare kinds visible: one prize in a million hands prints as 0.0000010,
    // where four decimals would show zero.
    for (size_t k = 0; k < SlotConf::prizeName.size(); ++k) {
        text += fmt::format("  {:<16}{:>14}  {:>12.7f}\n", SlotConf::prizeName[k],
                            totals.prizeCount[k], PerHand(totals.prizeCount[k], totals.hands));
    }
    row("throughput",
        fmt::format("{:.0f} hands/s ({:.3f} s)", HandsPerSecond(totals, info), info.seconds));
    AppendHandFigures(text, totals, o);
    return text;
}

nlohmann::json SummaryJson(const SimTotals& totals, const SimRunInfo& info) {
    // As in SummaryText, the row made here has no trace, so the object gets no "convergence"
    // field.
    return SummaryJson(SimRow{info.options, totals}, info);
}

// Builds the object in steps: the basic counters, the tool and command line, the figures of
// AddHandFigures, then the fields that depend on what was asked. The command line is taken from
// info.options, the other options from the row.
nlohmann::json SummaryJson(const SimRow& row, const SimRunInfo& info) {
    const SimTotals& totals = row.totals;
    const SimOptions& o = row.options;
    nlohmann::json prizes = nlohmann::json::array();
    for (size_t k = 0; k < SlotConf::prizeName.size(); ++k) {
        prizes.push_back({{"kind", k},
                          {"name", std::string(SlotConf::prizeName[k])},
                          {"count", totals.prizeCount[k]},
                          {"perHand", PerHand(totals.prizeCount[k], totals.hands)}});
    }
    const double rtp = totals.RtpPercent();
    // nlohmann::json keeps the keys of an object sorted by default, so the order written here does
    // not set the order in the output.
    nlohmann::json j = {
        {"seed", o.seed},
        {"mode", Mode(info)},
        {"threads", info.threads},
        {"cards", o.cards},
        {"bet", o.bet},
        {"extra", o.extra},
        {"hands", totals.hands},
        {"creditIn", totals.creditIn},
        {"creditOut", totals.creditOut},
        {"topUps", totals.topUps},
        {"rtpPercent", std::isnan(rtp) ? nlohmann::json(nullptr) : nlohmann::json(rtp)},
        {"rtpInterval95", IntervalJson(rtp, totals.RtpHalfWidthPercent())},
        {"batches", totals.batches},
        {"hitFrequencyPercent", totals.HitPercent()},
        {"jackpots", totals.jackpot1Count},
        {"jackpotCredits", totals.creditOutJackpot},
        {"jackpotSharePercent", totals.JackpotSharePercent()},
        {"extraBought", totals.extraBought},
        {"largestWin", totals.largestWin},
        {"prizes", prizes},
        {"seconds", info.seconds},
        {"handsPerSecond", HandsPerSecond(totals, info)},
    };
    j["version"] = SimVersion();
    j["commit"] = CommitJson();
    j["commandLine"] = info.options.commandLine;
    j["processes"] = info.processes;
    AddHandFigures(j, totals, o);
    // The interval at the level asked for, beside the 95 % one above.
    const double half = totals.RtpHalfWidthPercent(o.confidenceLevel);
    j["confidencePercent"] = confidence::Percent(o.confidenceLevel);
    // Null without enough batches, as is rtpInterval below, which IntervalJson makes from the same
    // half-width.
    j["rtpHalfWidthPercent"] = Number(half);
    j["rtpInterval"] = IntervalJson(rtp, half);
    // The "precision" key exists only when a target was set, so a reader must test for it rather
    // than expect a null.
    if (o.precision > 0.0) {
        j["precision"] = {{"targetPercent", o.precision},
                          {"reached", row.precisionReached},
                          {"handsMax", o.hands}};
    }
    // Present just for runs that recorded checkpoints. Early points may have too few batches for
    // an interval; theirs is null while the return is still given.
    if (!row.trace.empty()) {
        nlohmann::json points = nlohmann::json::array();
        for (const SimTracePoint& p : row.trace) {
            points.push_back({{"hands", p.hands},
                              {"rtpPercent", Number(p.rtpPercent)},
                              {"interval", IntervalJson(p.rtpPercent, p.halfWidthPercent)}});
        }
        j["convergence"] = points;
    }
    return j;
}

int OddsDecimals(double odds) {
    // log10 has no finite value for 0 or below, and converting an infinite double to int is
    // undefined, so these cases get one decimal before the formula is reached.
    if (!std::isfinite(odds) || odds <= 0) {
        return 1;
    }
    // Each digit before the point beyond the first takes one decimal away: 15.58 has log10 of
    // about 1.19, so 3 - 1 = 2 decimals. Odds of 5000 would get 0 and are raised to 1; odds below
    // 1 would get 4 and are held at 3.
    return std::clamp(3 - static_cast<int>(std::floor(std::log10(odds))), 1, 3);
}

// The stake is cards times bet: a deviation of 12 credits with 4 cards at bet 2 is 1.5 stakes.
// Cards and bet must not be 0, or the result is not finite. The cast makes the product a double,
// so it cannot overflow an integer.
double NetSdStakes(const SimTotals& totals, const SimOptions& options) {
    return totals.NetSdCredits() / (static_cast<double>(options.cards) * options.bet);
}

// A deviation of 2 stakes gives an index of about 3.29. A NaN deviation stays NaN, so callers
// format the result with Fixed, Number or CsvNumber.
double VolatilityIndex90(const SimTotals& totals, const SimOptions& options) {
    // The one-sided 95 % point of the normal distribution bounds a two-sided 90 % range.
    return 1.6448536 * NetSdStakes(totals, options);
}

std::string SweepText(const std::vector<SimRow>& rows, const SimRunInfo& info) {
    const SimOptions& o = info.options;
    // Hands are added up over the rows for the throughput line, since info.seconds is the time of
    // the whole sweep and not of one row.
    int64_t hands = 0;
    for (const SimRow& r : rows) {
        hands += r.totals.hands;
    }
    std::string text = fmt::format(
        "{:<18}{} (each row plays with its own seed, made from this one and the row's "
        "configuration)\n",
        "seed", o.seed);
    if (o.shards > 0) {
        text += fmt::format("{:<18}{}\n", "share", ShareText(o));
    }
    // o.hands is what was asked for each configuration. The hands column below shows what a row
    // played, which is less when a precision stopped it early.
    text +=
        fmt::format("{:<18}{} per configuration, {} configurations ({}, {} thread{}{})\n", "hands",
                    o.hands, rows.size(), Mode(info), info.threads, info.threads == 1 ? "" : "s",
                    info.processes > 1 ? fmt::format(" in each of {} processes", info.processes)
                                       : std::string());
    // The half-width is at the run's level; the heading names any but the usual 95 %.
    const std::string plusMinus = o.confidenceLevel == confidence::level95
                                      ? std::string("+/-")
                                      : fmt::format("+/-{}%", confidence::Text(o.confidenceLevel));
    text += fmt::format("{:>5} {:>3} {:>5} {:>10} {:>8} {:>8} {:>8} {:>9} {:>8} {:>9} {:>8} {}\n",
                        "cards", "bet", "extra", "hands", "RTP %", plusMinus, "hit %", "hit+x %",
                        "sd/stake", "jackpot %", "largest", "seed");
    // Each half-width is taken at the row's own level while the heading names the level of
    // info.options, so the rows must share that level for the heading to hold.
    for (const SimRow& r : rows) {
        const SimTotals& t = r.totals;
        text += fmt::format(
            "{:>5} {:>3} {:>5} {:>10} {:>8} {:>8} {:>8.3f} {:>9.3f} {:>8} {:>9.3f} {:>8} {}\n",
            r.options.cards, r.options.bet, r.options.extra, t.hands, Fixed(t.RtpPercent(), 3),
            Fixed(t.RtpHalfWidthPercent(r.options.confidenceLevel), 3), t.HitPercent(),
            t.HitWithExtraPercent(), Fixed(NetSdStakes(t, r.options), 3), t.JackpotSharePercent(),
            t.largestWin, r.options.seed);
    }
    text += fmt::format("{:<18}{:.0f} hands/s ({:.3f} s)\n", "throughput",
                        info.seconds > 0 ? static_cast<double>(hands) / info.seconds : 0.0,
                        info.seconds);
    return text;
}

nlohmann::json SweepJson(const std::vector<SimRow>& rows, const SimRunInfo& info) {
    nlohmann::json list = nlohmann::json::array();
    for (const SimRow& r : rows) {
        // SummaryJson reads the command line from info.options, so the copy gets the row's
        // options. The time stays that of the whole sweep, which means a row's handsPerSecond is
        // its own hands over the sweep's seconds.
        SimRunInfo rowInfo = info;
        rowInfo.options = r.options;
        list.push_back(SummaryJson(r, rowInfo));
    }
    return {
        {"version", SimVersion()},
        {"commit", CommitJson()},
        {"commandLine", info.options.commandLine},
        {"seed", info.options.seed},
        {"hands", info.options.hands},
        {"mode", Mode(info)},
        {"threads", info.threads},
        {"processes", info.processes},
        {"seconds", info.seconds},
        {"confidencePercent", confidence::Percent(info.options.confidenceLevel)},
        {"rows", list},
    };
}

namespace {

/// One CSV field, quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    // Doubling an inner quote is how CSV escapes it: say "hi" is written as "say ""hi""", with the
    // outer quotes around the whole field.
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// A value without a finite result leaves its field empty, so the columns keep their places. The
// plain {} writes the shortest digits that read back as the same double, hence no rounding.
std::string CsvNumber(double value) {
    return std::isfinite(value) ? fmt::format("{}", value) : std::string();
}

}  // namespace

// The columns are positional: the header, the 24 fields of the first format call and the 5 of the
// second must keep the same order and count. A new column has to be added to the header and to the
// matching call.
std::string RowsCsv(const std::vector<SimRow>& rows, const SimRunInfo& info) {
    std::string text =
        "cards,bet,extra,seed,hands,credits_in,credits_out,rtp_percent,rtp_low_95,rtp_high_95,"
        "hit_percent,hit_with_extra_percent,net_sd_credits,net_sd_stakes,volatility_index_90,"
        "jackpots,jackpot_share_percent,extra_bought,largest_win,start_balance,top_up_below,"
        "top_up_amount,version,command_line,confidence_percent,rtp_low,rtp_high,"
        "precision_percent,precision_reached\n";
    // Version and command line are the same in each row, so they are quoted once. The command line
    // can hold commas or quotes, which would shift the columns if written as it is.
    const std::string tool = CsvField(SimVersion());
    const std::string command = CsvField(info.options.commandLine);
    for (const SimRow& r : rows) {
        const SimTotals& t = r.totals;
        const SimOptions& o = r.options;
        const double rtp = t.RtpPercent();
        // The default level serves the rtp_low_95 and rtp_high_95 columns, the row's own level the
        // rtp_low and rtp_high ones. A NaN half-width carries through the sums, so both ends come
        // out empty.
        const double half = t.RtpHalfWidthPercent();
        const double halfAtLevel = t.RtpHalfWidthPercent(o.confidenceLevel);
        text += fmt::format(
            "{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},", o.cards,
            o.bet, o.extra, o.seed, t.hands, t.creditIn, t.creditOut, CsvNumber(rtp),
            CsvNumber(rtp - half), CsvNumber(rtp + half), CsvNumber(t.HitPercent()),
            CsvNumber(t.HitWithExtraPercent()), CsvNumber(t.NetSdCredits()),
            CsvNumber(NetSdStakes(t, o)), CsvNumber(VolatilityIndex90(t, o)), t.jackpot1Count,
            CsvNumber(t.JackpotSharePercent()), t.extraBought, t.largestWin, o.startBalance,
            o.topUpBelow, o.topUpAmount, tool, command);
        // The last two fields are empty when no precision was asked, which keeps that case apart
        // from a "no" for a target that was missed.
        text += fmt::format("{},{},{},{},{}\n", confidence::Text(o.confidenceLevel),
                            CsvNumber(rtp - halfAtLevel), CsvNumber(rtp + halfAtLevel),
                            o.precision > 0.0 ? fmt::format("{}", o.precision) : std::string(),
                            o.precision > 0.0 ? (r.precisionReached ? "yes" : "no") : "");
    }
    return text;
}

}  // namespace bingo
