#include "app/sim/SimReport.h"

#include <fmt/format.h>

#include <cmath>

#include "model/Slot.h"
#include "model/SlotConf.h"

namespace bingo {

namespace {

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

double PerHand(int64_t count, int64_t hands) {
    return hands == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(hands);
}

double HandsPerSecond(const SimTotals& totals, const SimRunInfo& info) {
    return info.seconds > 0 ? static_cast<double>(totals.hands) / info.seconds : 0.0;
}

std::string Mode(const SimRunInfo& info) {
    return info.options.sequential ? "sequential" : "parallel";
}

}  // namespace

std::string TraceLine(const SimulationRun::StepResult& step, const Slot& slot) {
    const SlotData& d = slot.data;
    std::string line =
        fmt::format("{} {} c={} p={} j={} h={} s={} n={} x={} r={} b=", OpLetter(step.op), step.ret,
                    d.credit, d.prize, d.jackpot1, d.hands, static_cast<int32_t>(d.state),
                    d.ballCount, slot.extraPrice, slot.result.prizeTotal);
    for (int i = 0; i <= 40; ++i) {
        if (i > 0) {
            line += ',';
        }
        line += fmt::format("{}", d.balls[static_cast<size_t>(i)]);
    }
    return line;
}

std::string SummaryText(const SimTotals& totals, const SimRunInfo& info) {
    const SimOptions& o = info.options;
    std::string text;
    auto row = [&text](std::string_view label, const std::string& value) {
        text += fmt::format("{:<18}{}\n", label, value);
    };
    row("seed", fmt::format("{}", o.seed));
    row("hands",
        fmt::format("{} ({} cards, bet {}, extra {}; {}, {} thread{})", totals.hands, o.cards,
                    o.bet, o.extra, Mode(info), info.threads, info.threads == 1 ? "" : "s"));
    row("credits in", fmt::format("{}", totals.creditIn));
    row("credits out", fmt::format("{}", totals.creditOut));
    const double half = totals.RtpHalfWidthPercent();
    const double rtp = totals.RtpPercent();
    if (std::isnan(half)) {
        row("return to player", fmt::format("{:.3f} % (too few batches for an interval)", rtp));
    } else {
        row("return to player",
            fmt::format("{:.3f} % +/- {:.3f} (95 % interval {:.3f} to {:.3f}, {} batches)", rtp,
                        half, rtp - half, rtp + half, totals.batches));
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
    for (size_t k = 0; k < SlotConf::prizeName.size(); ++k) {
        text += fmt::format("  {:<16}{:>14}  {:>12.7f}\n", SlotConf::prizeName[k],
                            totals.prizeCount[k], PerHand(totals.prizeCount[k], totals.hands));
    }
    row("throughput",
        fmt::format("{:.0f} hands/s ({:.3f} s)", HandsPerSecond(totals, info), info.seconds));
    return text;
}

nlohmann::json SummaryJson(const SimTotals& totals, const SimRunInfo& info) {
    const SimOptions& o = info.options;
    nlohmann::json prizes = nlohmann::json::array();
    for (size_t k = 0; k < SlotConf::prizeName.size(); ++k) {
        prizes.push_back({{"kind", k},
                          {"name", std::string(SlotConf::prizeName[k])},
                          {"count", totals.prizeCount[k]},
                          {"perHand", PerHand(totals.prizeCount[k], totals.hands)}});
    }
    const double half = totals.RtpHalfWidthPercent();
    const double rtp = totals.RtpPercent();
    nlohmann::json interval = nullptr;
    if (!std::isnan(half)) {
        interval = {rtp - half, rtp + half};
    }
    return {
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
        {"rtpInterval95", interval},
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
}

}  // namespace bingo
