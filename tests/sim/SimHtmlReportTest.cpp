// The HTML report: every figure it shows is the JSON's, every plot is drawn, nothing is
// fetched, and the machine's part file keeps every counter exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"
#include "app/sim/SimTotalsJson.h"
#include "tests/sim/SimCommand.h"

namespace bingo {
namespace {

// The search resumes one character past each match, so overlapping occurrences would count too;
// the pieces counted here cannot overlap themselves.
size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

/// Checks every marked figure of html against json; returns the pointers seen.
std::set<std::string> CheckFigures(const std::string& html, const nlohmann::json& json) {
    // A set keeps each pointer once however often the page shows that figure, so callers can only
    // ask whether a pointer appeared, not how many times.
    std::set<std::string> seen;
    // Group 1 is the JSON pointer, group 2 the text up to the next tag. The figure must therefore
    // stand directly inside the marked element; with a nested tag first, the captured text would
    // be empty.
    const std::regex marked("data-json=\"([^\"]*)\">([^<]*)<");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), marked);
         it != std::sregex_iterator(); ++it) {
        const std::string pointer = (*it)[1];
        const std::string shown = (*it)[2];
        seen.insert(pointer);
        SCOPED_TRACE(pointer + " shows " + shown);
        const nlohmann::json::json_pointer at(pointer);
        // Looked up before at(), which throws on a missing key; this way one bad pointer is
        // reported and the remaining figures are still checked.
        if (!json.contains(at)) {
            ADD_FAILURE() << "no such figure in the JSON";
            continue;
        }
        const nlohmann::json& value = json.at(at);
        // A dash is accepted only where the JSON holds null, such as the open upper end of an
        // interval.
        if (shown == "–") {
            EXPECT_TRUE(value.is_null());
        } else if (value.is_number_integer()) {
            // Whole numbers must match digit for digit, so neither rounding nor digit grouping
            // passes.
            EXPECT_EQ(shown, value.dump());
        } else {
            EXPECT_TRUE(value.is_number());
            const size_t point = shown.find('.');
            // The tolerance follows the decimals shown: "96.53" has its point at 2 of 5
            // characters, so 2 decimals and a tolerance of 0.005. Everything after the point
            // counts as a decimal, so a unit inside the element would tighten it wrongly. For a
            // JSON value that is not a number, NAN makes the comparison fail without get()
            // throwing.
            const int decimals =
                point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
            EXPECT_NEAR(std::stod(shown), value.is_number() ? value.get<double>() : NAN,
                        0.5 * std::pow(10.0, -decimals) + 1e-9);
        }
    }
    return seen;
}

TEST(SimHtmlReport, EveryFigureShownIsTheJsonsAndEveryPlotIsDrawn) {
    struct Case {
        std::vector<std::string> args;
        // Five plots per configuration. The sweep has 2 card counts x 2 bets x 2 extra-ball
        // settings = 8 configurations, hence rows 0 to 7, and 2 grids on top: 42.
        size_t plots;
        std::vector<std::string> pointers;
    };
    const Case cases[] = {
        {{"--hands", "40000", "--seed", "4", "--extra", "3", "--confidence", "99"},
         5,
         {"/seed", "/rtpPercent", "/rtpInterval/0", "/rtpInterval/1",
          "/winDistribution/8/handsPercent", "/prizeReturn/11/oddsInterval/1",
          "/prizeReturn/11/rtpPercent", "/prizes/11/count", "/extraBalls/2/returnPerCredit",
          "/balanceBands/1/rtpPercent", "/returnSplit/jackpotPercent", "/volatilityIndex90"}},
        {{"--sequential", "--quiet", "--hands", "20000", "--seed", "5"},
         5,
         {"/rtpPercent", "/winDistribution/0/hands"}},
        // A sweep: one grid per extra-ball policy, then every configuration.
        {{"--hands", "6000", "--seed", "6", "--cards", "1,3", "--bet", "1,10", "--extra", "0,3"},
         2 + 8 * 5,
         {"/rows/7/rtpPercent", "/rows/7/rtpHalfWidthPercent", "/rows/0/seed",
          "/rows/3/prizeReturn/0/hands"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nlohmann::json(c.args).dump());
        test::TempFolder folder("report");
        // A name a page must escape.
        const std::string report = folder / "re<p>&ort.html";
        std::vector<std::string> args = c.args;
        // One run writes both the JSON and the page, so the two describe the same totals.
        args.insert(args.end(), {"--json", "--threads", "3", "--report", report});
        const test::SimOutput run = test::RunSim(args, 2000);
        ASSERT_EQ(run.code, 0) << run.err;
        // The whole output must be a single JSON document, as parse() throws on anything before or
        // after it.
        const nlohmann::json json = nlohmann::json::parse(run.out);
        const std::string html = test::ReadText(report);

        const std::set<std::string> seen = CheckFigures(html, json);
        for (const std::string& p : c.pointers) {
            // CheckFigures passes on a page without any marked figure; this is what proves the
            // expected ones are there.
            EXPECT_EQ(seen.count(p), 1u) << p;
        }
        EXPECT_EQ(Count(html, "<svg "), c.plots);
        EXPECT_EQ(Count(html, "</svg>"), c.plots);
        EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
        EXPECT_NE(html.find("@page { size: A4"), std::string::npos);
        EXPECT_NE(html.find("re&lt;p&gt;&amp;ort.html"), std::string::npos);
        EXPECT_EQ(html.find("re<p>"), std::string::npos);
        // Needs nothing from outside: no script, no link, no address but SVG's namespace.
        for (const char* outside : {"<script", " src=", "href=", "url(", "@import"}) {
            EXPECT_EQ(html.find(outside), std::string::npos) << outside;
        }
        // Each namespace attribute contains "http" exactly once, so equal counts leave no other
        // address in the page.
        EXPECT_EQ(Count(html, "http"), Count(html, "xmlns=\"http://www.w3.org/2000/svg\""));
    }
}

TEST(SimTotalsJson, EveryCounterTravelsExactly) {
    // A real chunk buying every extra ball fills nearly every counter.
    SimOptions options;
    options.seed = 77;
    options.extra = 11;
    SimTotals played;
    PlayChunk(options, 3, 20000, played);
    std::string error;
    const std::optional<SimTotals> back = TotalsFromJson(TotalsToJson(played), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == played);

    // The first factor is widened before multiplying, so nothing is computed in 64 bits. The
    // result is 7 x 2^124, just under the limit of 2^127.
    const SimWide big = SimWide(int64_t{1} << 62) * (int64_t{1} << 62) * 7;
    // With m = 2^63 - 1, 2m^2 + 4m + 1 = 2(m + 1)^2 - 1 = 2^127 - 1, the largest value, reached
    // without any step overflowing.
    const SimWide most = SimWide(INT64_MAX) * INT64_MAX * 2 + SimWide(INT64_MAX) * 4 + 1;
    for (const SimWide w : {SimWide(0), SimWide(-1), SimWide(INT64_MIN), big, most,
                            SimWide(-1) * INT64_MAX * INT64_MAX * 2}) {
        const std::optional<SimWide> again = WideFromText(WideToText(w));
        ASSERT_TRUE(again) << WideToText(w);
        EXPECT_TRUE(*again == w) << WideToText(w);
    }
    EXPECT_EQ(WideToText(big), "148873535527910577765226390751398592512");
    EXPECT_EQ(WideToText(most), "170141183460469231731687303715884105727");  // 2^127 - 1
    // Includes the first value above the maximum, 2^127, and a still longer number, so overflow
    // must be refused rather than wrapped.
    for (const char* bad : {"", "-", "12x", "+5", "170141183460469231731687303715884105728",
                            "1000000000000000000000000000000000000000"}) {
        EXPECT_FALSE(WideFromText(bad)) << bad;
    }
    // The lowest value has no positive counterpart in range: reading the digits as a positive
    // number and negating afterwards would overflow.
    EXPECT_TRUE(WideFromText("-170141183460469231731687303715884105728"));  // -2^127

    struct Case {
        const char* field;
        // Put in place of the field's real value; null means the field is removed instead. The
        // topUps case is 2^64 - 1, a whole number that does not fit a signed 64-bit counter.
        nlohmann::json value;
        std::string message;
    };
    const Case cases[] = {
        {"hands", "1", "the totals' hands is not a whole number"},
        {"creditIn", 1.5, "the totals' creditIn is not a whole number"},
        {"topUps", 18446744073709551615ull, "the totals' topUps is not a whole number"},
        {"prizeCount", {1, 2}, "the totals' prizeCount is not a list of 12 whole numbers"},
        {"sumInIn", 5, "the totals' sumInIn is not a whole number written as text"},
        {"endBalances", nullptr, "the totals' endBalances is missing"},
    };
    for (const Case& c : cases) {
        // Starts again from intact totals, so each case has exactly one fault and the message must
        // name that field.
        nlohmann::json json = TotalsToJson(played);
        if (c.value.is_null()) {
            json.erase(c.field);
        } else {
            json[c.field] = c.value;
        }
        error.clear();
        EXPECT_FALSE(TotalsFromJson(json, error)) << c.field;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace bingo
