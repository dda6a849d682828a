/*
 * Renders a run's JSON summary as one HTML page with its style sheet and SVG plots inline.
 * ReportHtml picks the layout: a single configuration has its values at the root, a sweep has them
 * under /rows/N, and the same section builders serve both because each takes that prefix and
 * appends its own pointers. They read through Page, which turns an absent value into a dash, an
 * empty text or NaN, and they return finished markup to be joined. The statistics come ready from
 * the JSON; what is worked out here is axis ranges, colours and layout.
 */
#include "app/sim/SimHtmlReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/sim/SimReport.h"
#include "app/sim/SvgPlot.h"

namespace bingo {

namespace {

using nlohmann::json;

// The class names here are written out again in the builders below, so both have to change
// together. The identity and summary tables undo the right alignment and the striping meant for
// tables of figures. The break rules serve printing: tables and figures stay whole, and each
// configuration section starts a new sheet.
constexpr const char* kStyle = R"(
@page { size: A4; margin: 14mm 12mm; }
* { box-sizing: border-box; }
body { font: 9.5pt/1.4 "DejaVu Sans", Arial, sans-serif; color: #1b1b1b; max-width: 186mm;
       margin: 0 auto; padding: 6mm 4mm; }
h1 { font-size: 15pt; margin: 0 0 2mm; }
h2 { font-size: 12pt; margin: 6mm 0 2mm; border-bottom: 1px solid #999; break-after: avoid; }
h3 { font-size: 10.5pt; margin: 4mm 0 1mm; break-after: avoid; }
table { border-collapse: collapse; margin: 1mm 0 3mm; break-inside: avoid; font-size: 8.5pt; }
th, td { padding: 0.6mm 2.2mm; text-align: right; vertical-align: top; }
th { border-bottom: 1px solid #666; font-weight: bold; }
tr:nth-child(even) td { background: #f3f3f3; }
th:first-child, td:first-child { text-align: left; }
table.identity td, table.summary td { text-align: left; background: none; }
table.sweep { font-size: 7.5pt; }
table.sweep th, table.sweep td { padding: 0.5mm 1.2mm; }
table.identity td:first-child, table.summary td:first-child { color: #555; padding-right: 5mm; }
code { font: 8pt "DejaVu Sans Mono", monospace; word-break: break-all; }
figure { margin: 2mm 0 4mm; break-inside: avoid; }
figure svg { width: 100%; height: auto; display: block; }
figcaption { font-size: 8pt; color: #444; }
section.configuration { break-before: page; }
p.note { font-size: 8pt; color: #444; }
)";

const char* const kBlue = "#1f5fa8";
const char* const kGreen = "#2f7d4f";
const char* const kOrange = "#c0701a";
const char* const kGrey = "#666666";

/// Figures of the JSON as the page shows them, each marked with where it stands.
class Page {
public:
    explicit Page(const json& root) : root_(root) {}

    /// The value at pointer, or null.
    const json& At(const std::string& pointer) const {
        // A null that outlives the call, so a reference can be returned even where nothing stands
        // at the pointer. A pointer that is not empty has to begin with a slash, or the
        // json_pointer constructor throws.
        static const json none;
        const json::json_pointer at(pointer);
        return root_.contains(at) ? root_.at(at) : none;
    }

    // NaN stands for a missing or non-numeric value. Callers rely on its comparisons being false:
    // Real(...) > 0 also means that the value is there, and isfinite filters it out of the axis
    // ranges.
    double Real(const std::string& pointer) const {
        const json& v = At(pointer);
        return v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
    }

    /// The figure at pointer in a span that names it: whole numbers as they are, others
    /// with decimals after the point, null as a dash.
    std::string Num(const std::string& pointer, int decimals = 0) const {
        const json& v = At(pointer);
        std::string text = "–";
        // Tested before is_number, which is true for integers too. Dumping the integer keeps all
        // its digits, where a large 64-bit seed would be rounded on its way through double.
        if (v.is_number_integer()) {
            text = v.dump();
        } else if (v.is_number()) {
            text = fmt::format("{:.{}f}", v.get<double>(), decimals);
        }
        return "<span data-json=\"" + XmlEscape(pointer) + "\">" + text + "</span>";
    }

    std::string Text(const std::string& pointer) const {
        const json& v = At(pointer);
        // A string is taken out by get because dump would put JSON quotes around it; numbers and
        // other values appear as their JSON text, and null as nothing.
        return XmlEscape(v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump());
    }

private:
    // Borrowed, not copied: the JSON has to outlive the page, as the summary does throughout
    // ReportHtml.
    const json& root_;
};

// Cells go in as finished markup, since many hold the spans made by Num. Plain text must therefore
// be escaped before it gets here, as Page::Text does.
std::string Row(std::initializer_list<std::string> cells) {
    std::string row = "<tr>";
    for (const std::string& c : cells) {
        row += "<td>" + c + "</td>";
    }
    return row + "</tr>\n";
}

// The labels have to match the cells of the Row calls that follow in number and order; nothing
// checks this.
std::string Head(std::initializer_list<std::string> cells) {
    std::string row = "<tr>";
    for (const std::string& c : cells) {
        row += "<th>" + c + "</th>";
    }
    return row + "</tr>\n";
}

// The caption is markup as well: ConvergencePlot passes one that contains a span from Num.
std::string Figure(const SvgPlot& plot, const std::string& caption) {
    return "<figure>\n" + plot.Svg() + "<figcaption>" + caption + "</figcaption>\n</figure>\n";
}

std::string LevelText(const Page& page, const std::string& base) {
    const double level = page.Real(base + "/confidencePercent");
    // The g format drops needless zeros, so 95.0 reads "95" while 99.9 stays as it is. A summary
    // that states no level is labelled 95.
    return std::isfinite(level) ? fmt::format("{:g}", level) : "95";
}

/// The return as hands are played: the line, its interval as a band, the final return and,
/// for a run that stopped at a precision, the target either side of it.
std::string ConvergencePlot(const Page& page, const std::string& base) {
    const json& points = page.At(base + "/convergence");
    // Leaves the plot out when there is no trace. Past this point x has at least one entry, which
    // front() and back() below depend on.
    if (!points.is_array() || points.empty()) {
        return "";
    }
    std::vector<double> x, rtp, low, high;
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string p = base + "/convergence/" + std::to_string(i);
        x.push_back(page.Real(p + "/hands"));
        rtp.push_back(page.Real(p + "/rtpPercent"));
        // A bound that is null or absent becomes NaN here, so the four vectors keep equal lengths
        // and index i means the same checkpoint in each.
        low.push_back(page.Real(p + "/interval/0"));
        high.push_back(page.Real(p + "/interval/1"));
    }
    // The scale follows the later points; the first few are too wide to show the rest.
    // From the middle of the log axis on: the first points are too wide to show the rest.
    const double middle = std::sqrt(x.front() * x.back());
    // The geometric mean is the midpoint on a log axis: for hands from 10,000 to 1,000,000 it is
    // 100,000, and the points from there on set the scale. The binary search needs x in rising
    // order, which a running total of hands gives.
    const size_t from =
        static_cast<size_t>(std::lower_bound(x.begin(), x.end(), middle) - x.begin());
    // Starting from opposite infinities lets the first finite value set both ends, and leaves yMin
    // infinite if there is none, which is tested below.
    double yMin = std::numeric_limits<double>::infinity();
    double yMax = -yMin;
    for (size_t i = from; i < x.size(); ++i) {
        for (const double v : {rtp[i], low[i], high[i]}) {
            if (std::isfinite(v)) {
                yMin = std::min(yMin, v);
                yMax = std::max(yMax, v);
            }
        }
    }
    const double final = rtp.back();
    const double precision = page.Real(base + "/precision/targetPercent");
    if (std::isfinite(precision)) {
        // Widens the scale so that both target lines fit: a final return of 95.2 with 0.5 asked
        // needs at least 94.7 to 95.7.
        yMin = std::min(yMin, final - precision);
        yMax = std::max(yMax, final + precision);
    }
    // No finite value was found, so a plain 0 to 100 keeps infinities out of the axis.
    if (!std::isfinite(yMin)) {
        yMin = 0;
        yMax = 100;
    }
    // Adds 12 % of the span at each end, 0.24 for a span of 2 points. The floor of 0.05 gives a
    // flat line, whose span is zero, a range of its own.
    const double pad = std::max(0.05, (yMax - yMin) * 0.12);
    const std::string level = LevelText(page, base);
    SvgPlot plot("Return to player against hands played", "hands played (log scale)",
                 "return to player, %");
    // A log axis cannot reach zero, hence the floor of 1. The second bound keeps the range from
    // closing up on a lone early point: one at 1 hand gets 1 to 2.
    plot.XRange(std::max(1.0, x.front() * 0.9), std::max(x.back() * 1.1, x.front() + 1), true);
    plot.YRange(yMin - pad, yMax + pad, false);
    plot.Band(x, low, high, kBlue);
    plot.Line(x, rtp, kBlue);
    plot.Level(final, kGrey, fmt::format("{:.3f} %", final), true, true);
    if (std::isfinite(precision)) {
        plot.Level(final - precision, kOrange, "", true);
        plot.Level(final + precision, kOrange, fmt::format("± {:g} asked", precision), true);
    }
    plot.Legend(kBlue, "return, with its " + level + " % interval");
    return Figure(plot, fmt::format("The return after each checkpoint of the run ({} points), "
                                    "the band its {} % interval; the dashed line is the final "
                                    "return, {}.",
                                    x.size(), level, page.Num(base + "/rtpPercent", 3) + " %"));
}

// b is the prefix of the configuration's values: empty for a single run, /rows/N for a row of a
// sweep.
std::string SummaryTable(const Page& page, const std::string& b) {
    const std::string level = LevelText(page, b);
    std::string t = "<table class=\"summary\">\n";
    t += Row({"hands", page.Num(b + "/hands") + " (" + page.Num(b + "/cards") + " cards, bet " +
                           page.Num(b + "/bet") + ", extra " + page.Num(b + "/extra") + ")"});
    t += Row({"credits in", page.Num(b + "/creditIn")});
    t += Row({"credits out", page.Num(b + "/creditOut")});
    std::string rtp = page.Num(b + "/rtpPercent", 3) + " %";
    // At answers null both for a null interval and for one that is absent, so either case gets the
    // wording without bounds.
    if (!page.At(b + "/rtpInterval").is_null()) {
        rtp += " ± " + page.Num(b + "/rtpHalfWidthPercent", 3) + " (" + level + " % interval " +
               page.Num(b + "/rtpInterval/0", 3) + " to " + page.Num(b + "/rtpInterval/1", 3) +
               ", " + page.Num(b + "/batches") + " batches)";
    } else {
        rtp += " (too few batches for an interval)";
    }
    t += Row({"return to player", rtp});
    if (page.At(b + "/precision").is_object()) {
        // Equal only to a JSON true, so a missing or null flag reads as not reached.
        const bool reached = page.At(b + "/precision/reached") == true;
        const std::string asked = "± " + page.Num(b + "/precision/targetPercent", 3) + " asked: ";
        t += Row({"precision", reached ? asked + "reached after " + page.Num(b + "/hands") +
                                             " hands (at most " +
                                             page.Num(b + "/precision/handsMax") + ")"
                                       : asked + "not reached within " +
                                             page.Num(b + "/precision/handsMax") + " hands"});
    }
    t +=
        Row({"hit frequency",
             page.Num(b + "/hitFrequencyPercent", 3) + " % of hands with the thirty balls, " +
                 page.Num(b + "/hitFrequencyWithExtraPercent", 3) + " % with the extra balls too"});
    t += Row({"jackpots", page.Num(b + "/jackpots") + " won, " + page.Num(b + "/jackpotCredits") +
                              " credits, " + page.Num(b + "/jackpotSharePercent", 3) +
                              " % of the payout"});
    t += Row({"extra balls", page.Num(b + "/extraBought") + " bought"});
    t += Row({"top-ups", page.Num(b + "/topUps") + " credits"});
    t += Row({"largest win", page.Num(b + "/largestWin") + " credits in one hand"});
    t += Row({"net per hand", "standard deviation " + page.Num(b + "/netSdCredits", 3) +
                                  " credits, " + page.Num(b + "/netSdStakes", 3) +
                                  " stakes; volatility index (90 %) " +
                                  page.Num(b + "/volatilityIndex90", 3)});
    t += Row({"return split",
              "thirty balls " + page.Num(b + "/returnSplit/thirtyBallsPercent", 3) +
                  " % + extra balls " + page.Num(b + "/returnSplit/extraBallsPercent", 3) +
                  " % + jackpot " + page.Num(b + "/returnSplit/jackpotPercent", 3) + " %"});
    // The row appears only when something was refused; a missing count is NaN, which fails the
    // test as well.
    if (page.Real(b + "/refusedExtra") > 0) {
        t += Row({"refused extras",
                  page.Num(b + "/refusedExtra") + " extra balls the balance could not pay"});
    }
    t += Row({"balance", "starts at " + page.Num(b + "/startBalance") + "; topped up by " +
                             page.Num(b + "/topUpAmount") + " whenever at " +
                             page.Num(b + "/topUpBelow") + " or less"});
    t += Row({"seed", page.Num(b + "/seed")});
    t += Row({"throughput", page.Num(b + "/handsPerSecond", 0) + " hands/s (" +
                                page.Num(b + "/seconds", 3) + " s)"});
    return t + "</table>\n";
}

std::string WinDistribution(const Page& page, const std::string& b) {
    const json& bands = page.At(b + "/winDistribution");
    if (!bands.is_array()) {
        return "";
    }
    std::string t = "<h3>Win in multiples of the stake</h3>\n<table>\n" +
                    Head({"win in stakes", "hands", "% of hands", "credits", "% of payout"});
    std::vector<std::string> names;
    std::vector<SvgPlot::Value> hands, payout;
    // Gathers the smallest share above zero from both series. Zeros have to stay out, since they
    // have no place on a log scale.
    double low = 100;
    for (size_t i = 0; i < bands.size(); ++i) {
        const std::string p = b + "/winDistribution/" + std::to_string(i);
        t += Row({page.Text(p + "/band"), page.Num(p + "/hands"), page.Num(p + "/handsPercent", 4),
                  page.Num(p + "/credits"), page.Num(p + "/payoutPercent", 4)});
        // The band has to be a string here: get throws on null, where Text would have left the
        // cell empty. Names and both series are filled in the same pass, so entry i of each
        // belongs to band i.
        names.push_back(page.At(p + "/band").get<std::string>());
        // Each value travels with its JSON pointer, so the plot is given the source of a bar along
        // with its height.
        hands.push_back({page.Real(p + "/handsPercent"), p + "/handsPercent"});
        payout.push_back({page.Real(p + "/payoutPercent"), p + "/payoutPercent"});
        for (const double v : {hands.back().value, payout.back().value}) {
            if (v > 0) {
                low = std::min(low, v);
            }
        }
    }
    t += "</table>\n";
    SvgPlot plot("Win distribution", "win of a hand, in stakes", "per cent (log scale)");
    plot.XCategories(names);
    // Rounds the lower end down to a power of ten: a smallest share of 0.0034 has a logarithm of
    // about -2.47, so the axis starts at 0.001.
    plot.YRange(std::pow(10.0, std::floor(std::log10(low))), 100, true);
    plot.Bars(hands, 0, 2, kBlue, 4);
    plot.Bars(payout, 1, 2, kOrange, 3);
    plot.Legend(kBlue, "% of hands");
    plot.Legend(kOrange, "% of payout");
    return t + Figure(plot,
                      "The share of hands whose win falls in each band (each includes its "
                      "upper end), and the band's share of the payout.");
}

std::string PrizeReturn(const Page& page, const std::string& b) {
    const json& kinds = page.At(b + "/prizeReturn");
    if (!kinds.is_array()) {
        return "";
    }
    const std::string level = LevelText(page, b);
    std::string t = "<h3>Prizes paid, once per hand</h3>\n<table>\n" +
                    Head({"prize", "hands", "odds 1 in", level + " % interval of the odds",
                          "credits", "return %", "% of return"});
    std::vector<std::string> names;
    std::vector<SvgPlot::Value> rtp;
    double high = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const std::string p = b + "/prizeReturn/" + std::to_string(k);
        // Decided from the lower end and used for both, so that the two ends of a range are
        // printed alike.
        const int decimals = OddsDecimals(page.Real(p + "/oddsInterval/0"));
        // Odds are the inverse of a rate, so a rate interval that touches zero has no finite upper
        // end. A null there is worded as "more than" the lower end.
        const std::string range = page.At(p + "/oddsInterval/1").is_null()
                                      ? "more than " + page.Num(p + "/oddsInterval/0", decimals)
                                      : page.Num(p + "/oddsInterval/0", decimals) + " to " +
                                            page.Num(p + "/oddsInterval/1", decimals);
        t += Row({page.Text(p + "/name"), page.Num(p + "/hands"), page.Num(p + "/oddsOneIn", 1),
                  range, page.Num(p + "/credits"), page.Num(p + "/rtpPercent", 4),
                  page.Num(p + "/returnSharePercent", 4)});
        names.push_back(page.At(p + "/name").get<std::string>());
        rtp.push_back({page.Real(p + "/rtpPercent"), p + "/rtpPercent"});
    }
    // The jackpot joins the plot but not the table, and its figure comes from the return split.
    // Name and value must be added together to keep the bars under their labels.
    names.push_back("jackpot");
    rtp.push_back(
        {page.Real(b + "/returnSplit/jackpotPercent"), b + "/returnSplit/jackpotPercent"});
    // Runs after the jackpot was added so that its bar counts towards the height of the axis.
    // Values that are NaN are passed over.
    for (const SvgPlot::Value& v : rtp) {
        if (std::isfinite(v.value)) {
            high = std::max(high, v.value);
        }
    }
    t += "</table>\n";
    SvgPlot plot("Return by prize kind", "prize kind", "points of the return, %");
    plot.XCategories(names);
    // Leaves 15 % above the tallest bar, 46 for a bar of 40. The floor of 0.1 keeps a range when
    // no prize was paid.
    plot.YRange(0, std::max(high * 1.15, 0.1), false);
    plot.Bars(rtp, 0, 1, kGreen, 2);
    return t + Figure(plot,
                      "Credits paid for each kind (and for jackpots) per credit taken in: "
                      "the parts add up to the return to player.");
}

std::string PrizeCounts(const Page& page, const std::string& b) {
    const json& prizes = page.At(b + "/prizes");
    if (!prizes.is_array()) {
        return "";
    }
    std::string t = "<h3>Prize counts, as the game counts them</h3>\n<table>\n" +
                    Head({"prize kind", "count", "per hand"});
    for (size_t k = 0; k < prizes.size(); ++k) {
        // Seven decimals because rare prizes would otherwise show as zero: 3 in ten million hands
        // is 0.0000003 per hand.
        const std::string p = b + "/prizes/" + std::to_string(k);
        t += Row({page.Text(p + "/name"), page.Num(p + "/count"), page.Num(p + "/perHand", 7)});
    }
    return t +
           "</table>\n<p class=\"note\">Counted after every evaluation of a hand, so a win "
           "that stands while extra balls are bought counts again.</p>\n";
}

std::string ExtraBalls(const Page& page, const std::string& b) {
    const json& balls = page.At(b + "/extraBalls");
    if (!balls.is_array()) {
        return "";
    }
    std::string t = "<h3>Extra balls</h3>\n";
    std::vector<std::string> names;
    std::vector<SvgPlot::Value> ret;
    // Rows are collected apart from the table's frame, so the heading is written only if at least
    // one ball was bought.
    std::string rows;
    // Starts at 1 so that the break-even line fits on the axis even when all balls return less.
    double high = 1.0;
    for (size_t i = 0; i < balls.size(); ++i) {
        const std::string p = b + "/extraBalls/" + std::to_string(i);
        names.push_back(page.At(p + "/ball").dump());
        // Added for unbought balls too, so the axis keeps a place for each ball in the summary
        // while the table lists the bought ones.
        ret.push_back({page.Real(p + "/returnPerCredit"), p + "/returnPerCredit"});
        if (std::isfinite(ret.back().value)) {
            high = std::max(high, ret.back().value);
        }
        if (page.Real(p + "/bought") > 0) {
            rows += Row({page.Num(p + "/ball"), page.Num(p + "/bought"),
                         page.Num(p + "/boughtPercent", 4), page.Num(p + "/meanPrice", 4),
                         page.Num(p + "/free"), page.Num(p + "/returnPerCredit", 4)});
        }
    }
    SvgPlot plot("Return of each extra ball", "extra ball", "prize credits per credit paid");
    plot.XCategories(names);
    plot.YRange(0, high * 1.15, false);
    // A run without purchases still gets its axes, with a note in place of bars, so the section
    // does not vanish without a word.
    if (rows.empty()) {
        t += "<p>No extra balls were bought in this run.</p>\n";
        plot.Note("no extra balls bought in this run");
    } else {
        t += "<table>\n" +
             Head({"ball", "bought", "% of hands", "mean price", "free", "return per credit"}) +
             rows + "</table>\n";
        plot.Level(1.0, kGrey, "", true);
        plot.Bars(ret, 0, 1, kBlue, 3);
    }
    return t + Figure(plot,
                      "Prize credits each extra ball added per credit paid for it; the dashed "
                      "line is a ball that pays back what it costs, and a ball that was always "
                      "free has no bar.");
}

std::string BalanceBands(const Page& page, const std::string& b) {
    const json& bands = page.At(b + "/balanceBands");
    if (!bands.is_array()) {
        return "";
    }
    std::string t = "<h3>Balance bands</h3>\n<table>\n" +
                    Head({"balance once staked", "hands", "% of hands", "credits in", "credits out",
                          "return to player %"});
    std::vector<std::string> names;
    std::vector<SvgPlot::Value> rtp;
    // Starts at 100 so that the 100 % line is in view even when all bands return less; the axis
    // then ends at 112.
    double high = 100;
    for (size_t i = 0; i < bands.size(); ++i) {
        const std::string p = b + "/balanceBands/" + std::to_string(i);
        t += Row({page.Text(p + "/band"), page.Num(p + "/hands"), page.Num(p + "/handsPercent", 4),
                  page.Num(p + "/creditIn"), page.Num(p + "/creditOut"),
                  page.Num(p + "/rtpPercent", 3)});
        names.push_back(page.At(p + "/band").get<std::string>());
        // A band without hands has no return, which arrives as NaN: it keeps its label and place,
        // and is left out of the search for the highest bar.
        rtp.push_back({page.Real(p + "/rtpPercent"), p + "/rtpPercent"});
        if (std::isfinite(rtp.back().value)) {
            high = std::max(high, rtp.back().value);
        }
    }
    t += "</table>\n";
    SvgPlot plot("Return by balance band", "balance once the stake is taken",
                 "return to player, %");
    plot.XCategories(names);
    plot.YRange(0, high * 1.12, false);
    plot.Level(100, kGrey, "100 %", true);
    plot.Bars(rtp, 0, 1, kGreen, 2);
    return t + Figure(plot,
                      "The return of the hands played in each band of the balance, which "
                      "the game steers by; a band with no hands has no bar.");
}

/// Everything of one configuration's summary at base.
std::string Configuration(const Page& page, const std::string& base) {
    // Builders whose array is missing return an empty string, so a summary without some part loses
    // that section and keeps the rest.
    return SummaryTable(page, base) + ConvergencePlot(page, base) + WinDistribution(page, base) +
           PrizeReturn(page, base) + PrizeCounts(page, base) + ExtraBalls(page, base) +
           BalanceBands(page, base);
}

std::string Identity(const Page& page, const std::string& date) {
    std::string t = "<table class=\"identity\">\n";
    // These facts belong to the whole run, so the pointers start at the root and take no prefix,
    // for a sweep too.
    t += Row({"command line", "<code>" + page.Text("/commandLine") + "</code>"});
    t += Row({"version", "bingo-sim " + page.Text("/version") +
                             (page.At("/commit").is_string()
                                  ? ", commit <code>" + page.Text("/commit") + "</code>"
                                  : std::string())});
    t += Row({"seed", page.Num("/seed")});
    t += Row({"confidence", LevelText(page, "") + " % for every interval"});
    std::string played = page.Text("/mode") + ", " + page.Num("/threads") + " threads";
    // A merged report names its shares and says nothing of processes. Iterating a missing parts
    // list is harmless, since a null has no elements.
    if (page.At("/merged").is_object()) {
        played += ", merged from " + page.Num("/merged/shards") + " shares:";
        for (const json& file : page.At("/merged/parts")) {
            // These names are read straight from the JSON, past Page::Text, and so need their own
            // escaping.
            played += " <code>" + XmlEscape(file.get<std::string>()) + "</code>";
        }
    } else if (page.Real("/processes") > 1) {
        played += " in each of " + page.Num("/processes") + " processes";
    }
    t += Row({"played", played});
    t += Row({"written", XmlEscape(date)});
    return t + "</table>\n";
}

/// The colour of a return on the sweep's grid: blue below 100 %, red above, white at it.
std::string GridColour(double rtp) {
    if (!std::isfinite(rtp)) {
        return "#eeeeee";
    }
    // The distance from 100 % as a fraction of 15 points, so 85 and below or 115 and above have
    // full colour. The sign picks the hue and the size the strength.
    const double t = std::clamp((rtp - 100.0) / 15.0, -1.0, 1.0);
    // Moves a channel from white towards its target. At 92.5 % t is -0.5, which gives 163, 188 and
    // 228, or #a3bce4.
    const auto mix = [t](int full, int towards) {
        return static_cast<int>(std::lround(full + (towards - full) * std::abs(t)));
    };
    return t < 0 ? fmt::format("#{:02x}{:02x}{:02x}", mix(255, 70), mix(255, 120), mix(255, 200))
                 : fmt::format("#{:02x}{:02x}{:02x}", mix(255, 205), mix(255, 75), mix(255, 60));
}

/// One grid per extra-ball policy: the return of each combination of cards and bet.
std::string SweepGrids(const Page& page) {
    const json& rows = page.At("/rows");
    std::vector<int64_t> cards, bets, extras;
    for (const json& r : rows) {
        // Collects the distinct values of the three keys in order of first appearance, so the grid
        // follows the order of the sweep and not the numeric one. A row lacking one of the keys
        // makes at throw.
        for (auto [list, key] : {std::pair{&cards, "cards"}, {&bets, "bet"}, {&extras, "extra"}}) {
            const int64_t v = r.at(key).get<int64_t>();
            if (std::find(list->begin(), list->end(), v) == list->end()) {
                list->push_back(v);
            }
        }
    }
    std::string out;
    const double cellW = 96, cellH = 38, left = 74, top = 40;
    for (const int64_t extra : extras) {
        // Room for the labels at the left and top, then one cell for each value: three bets and
        // four card counts make 372 by 204 units.
        const double w = left + cellW * static_cast<double>(bets.size()) + 10;
        const double h = top + cellH * static_cast<double>(cards.size()) + 12;
        std::string svg = fmt::format(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {} {}\" role=\"img\" "
            "aria-label=\"return by cards and bet, extra {}\" style=\"max-width:{}px\" "
            "font-family=\"DejaVu Sans, Arial, sans-serif\">\n",
            w, h, extra, w * 1.4);
        svg += fmt::format(
            "<text x=\"4\" y=\"16\" font-size=\"12\" font-weight=\"bold\">Return to player, "
            "extra {}</text>\n",
            extra);
        for (size_t j = 0; j < bets.size(); ++j) {
            svg += fmt::format(
                "<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"middle\">bet {}</text>\n",
                left + cellW * (static_cast<double>(j) + 0.5), top - 6, bets[j]);
        }
        for (size_t i = 0; i < cards.size(); ++i) {
            const double y = top + cellH * static_cast<double>(i);
            svg += fmt::format(
                "<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"end\">{} card{}</text>\n",
                left - 6, y + cellH / 2 + 4, cards[i], cards[i] == 1 ? "" : "s");
            for (size_t j = 0; j < bets.size(); ++j) {
                const double x = left + cellW * static_cast<double>(j);
                // The dash is the default for a combination that no row holds; a row that matches
                // replaces it below.
                std::string value = "<text x=\"" + fmt::format("{}", x + cellW / 2) + "\" y=\"" +
                                    fmt::format("{}", y + cellH / 2) +
                                    "\" font-size=\"10\" text-anchor=\"middle\">–</text>\n";
                // Stays NaN without a matching row, and GridColour then paints the cell grey, so a
                // sweep need not cover the full grid.
                double rtp = std::numeric_limits<double>::quiet_NaN();
                // Searches the rows afresh for each cell, because their position in the array is
                // needed to build the pointer. The search runs to the end, so of two rows with the
                // same combination the later one is shown.
                for (size_t r = 0; r < rows.size(); ++r) {
                    if (rows[r].at("cards") == cards[i] && rows[r].at("bet") == bets[j] &&
                        rows[r].at("extra") == extra) {
                        const std::string p = "/rows/" + std::to_string(r);
                        rtp = page.Real(p + "/rtpPercent");
                        // Does inside the SVG what Page::Num does in HTML: a span is no SVG
                        // element, so a tspan carries data-json. The prefix stays outside it,
                        // which leaves the marked text as the bare figure.
                        const auto number = [&](const std::string& pointer, double dy, double size,
                                                const std::string& before) {
                            const json& v = page.At(pointer);
                            return fmt::format(
                                "<text x=\"{}\" y=\"{}\" font-size=\"{}\" "
                                "text-anchor=\"middle\">{}<tspan data-json=\"{}\">{}</tspan>"
                                "</text>\n",
                                x + cellW / 2, y + cellH / 2 + dy, size, before, pointer,
                                v.is_number() ? fmt::format("{:.2f}", v.get<double>()) : "–");
                        };
                        value = number(p + "/rtpPercent", 0, 11, "") +
                                number(p + "/rtpHalfWidthPercent", 13, 8.5, "± ");
                    }
                }
                // The rectangle must be written before the text, since SVG paints in document
                // order and would otherwise cover the figures.
                svg += fmt::format(
                    "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\" "
                    "stroke=\"#fff\"/>\n",
                    x, y, cellW, cellH, GridColour(rtp));
                svg += value;
            }
        }
        svg += "</svg>\n";
        out += "<figure>\n" + svg + "</figure>\n";
    }
    return out +
           "<p class=\"note\">Blue below 100 %, red above (full colour 15 points away); "
           "the figure under each return is the half-width of its " +
           LevelText(page, "") + " % interval.</p>\n";
}

std::string SweepTable(const Page& page) {
    const std::string level = LevelText(page, "");
    std::string t =
        "<table class=\"sweep\">\n" + Head({"cards", "bet", "extra", "hands", "RTP %", "±", "hit %",
                                            "hit+x %", "sd/stake", "jackpot %", "largest", "seed"});
    for (size_t r = 0; r < page.At("/rows").size(); ++r) {
        // The row's index in the array is its address in the JSON, the same one the grids and the
        // configuration sections use.
        const std::string p = "/rows/" + std::to_string(r);
        t += Row({page.Num(p + "/cards"), page.Num(p + "/bet"), page.Num(p + "/extra"),
                  page.Num(p + "/hands"), page.Num(p + "/rtpPercent", 3),
                  page.Num(p + "/rtpHalfWidthPercent", 3), page.Num(p + "/hitFrequencyPercent", 3),
                  page.Num(p + "/hitFrequencyWithExtraPercent", 3), page.Num(p + "/netSdStakes", 3),
                  page.Num(p + "/jackpotSharePercent", 3), page.Num(p + "/largestWin"),
                  page.Num(p + "/seed")});
    }
    return t + "</table>\n<p class=\"note\">± is the half-width of the " + level +
           " % interval. Each row plays with a seed of its own, made from the run's seed and "
           "the row's configuration.</p>\n";
}

}  // namespace

std::string ReportHtml(const json& summary, const std::string& date) {
    const Page page(summary);
    // The presence of rows alone decides between the two layouts, for the title here and for the
    // body below.
    const bool sweep = summary.contains("rows");
    std::string title = sweep ? fmt::format("bingo-sim report: a sweep of {} configurations",
                                            summary.at("rows").size())
                              : fmt::format("bingo-sim report: {} cards, bet {}, extra {}",
                                            page.At("/cards").dump(), page.At("/bet").dump(),
                                            page.At("/extra").dump());
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // The title holds dumped JSON values, which may contain quotes or angle brackets, hence the
    // escaping; the style sheet goes in as it is.
    html += "<title>" + XmlEscape(title) + "</title>\n<style>" + kStyle + "</style>\n";
    html += "</head>\n<body>\n<h1>Video bingo machine: payout report</h1>\n";
    html += Identity(page, date);
    if (!sweep) {
        // With an empty prefix the pointers of the section builders, such as /hands, resolve at
        // the root.
        html += "<h2>Summary</h2>\n" + Configuration(page, "");
    } else {
        html += "<h2>Configurations</h2>\n" + SweepTable(page) + SweepGrids(page);
        // After the overview of the sweep, each row gets the same full set of sections as a single
        // run, read under its own prefix: the third row's hands stand at /rows/2/hands.
        for (size_t r = 0; r < summary.at("rows").size(); ++r) {
            const std::string p = "/rows/" + std::to_string(r);
            html += "<section class=\"configuration\">\n<h2>" + page.Num(p + "/cards") +
                    " cards, bet " + page.Num(p + "/bet") + ", extra " + page.Num(p + "/extra") +
                    "</h2>\n" + Configuration(page, p) + "</section>\n";
        }
    }
    return html + "</body>\n</html>\n";
}

}  // namespace bingo
