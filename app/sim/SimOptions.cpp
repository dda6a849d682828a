/*
 * Turns the command line into a SimParse: either options ready to run, or a text and an exit code
 * to stop with. CLI11 only splits the arguments; the numeric values arrive as strings and pass
 * through the Check functions here, which return nothing on success or a finished message.
 * ParseSimArguments chains them so that the first message ends the checking, then tests what
 * depends on several options at once. Refuse wraps a message into the result. ShellLine does the
 * reverse job and turns the words back into one line that can be pasted into a shell.
 */
#include "app/sim/SimOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "app/version/ProgramVersion.h"
#include "model/SlotConf.h"
#include "platform/TextNumbers.h"

namespace bingo {

namespace {

// The exit code Refuse stores for a command line it turns down; being non-zero, it also marks the
// text as an error and not as help.
constexpr int kUsageError = 2;

/// Checks one numeric option; on failure returns the message naming it and its range.
template <typename T>
std::optional<std::string> Check(const std::string& name, const std::string& text, T min, T max,
                                 T& out) {
    // Text that ParseWhole cannot read and a number outside min to max end in the same message,
    // which quotes the text as typed. out is written only on success, so a refused value leaves
    // the caller's default in place.
    const std::optional<T> value = ParseWhole<T>(text);
    if (!value || *value < min || *value > max) {
        return "bingo-sim: " + name + " must be a whole number from " + std::to_string(min) +
               " to " + std::to_string(max) + ", not \"" + text + "\"";
    }
    out = *value;
    return std::nullopt;
}

/// A list of values or ranges of one option ("1-4", "1,5,10", "1-2,4"), each from min to max
/// and none twice, in the order given; on failure returns the message naming the option.
std::optional<std::string> CheckList(const std::string& name, const std::string& text, int32_t min,
                                     int32_t max, std::vector<int32_t>& out) {
    // A lone value (or a negative one) keeps the single value's message.
    if (text.find(',') == std::string::npos && text.find('-', 1) == std::string::npos) {
        // value stays 0 when Check refuses the text, so out then holds a lone 0 that may lie below
        // min. The message returned with it must stop the caller from using the list.
        int32_t value = 0;
        std::optional<std::string> bad = Check<int32_t>(name, text, min, max, value);
        out = {value};
        return bad;
    }
    // Built before the loop because an unreadable item and an item out of range, wherever they
    // stand in the list, share this one message; it quotes the whole text, not the item.
    const std::string shape = "bingo-sim: " + name + " must be whole numbers from " +
                              std::to_string(min) + " to " + std::to_string(max) +
                              ", as a list (1,3), a range (1-4) or both (1-2,4), not \"" + text +
                              "\"";
    // values keeps the order given while seen only finds repeats: "1-2,4" gives 1, 2, 4 and "4,1"
    // stays 4, 1. The order matters because the caller takes the first value as the single
    // setting.
    std::vector<int32_t> values;
    std::set<int32_t> seen;
    size_t start = 0;
    for (;;) {
        // Without a further comma the item is the rest of the text, and the loop ends after it. A
        // trailing comma leaves start at the text's length, which substr accepts, giving an empty
        // item.
        const size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The search begins at the second character so that a leading minus counts as a sign, not
        // as a range. In "-1-3" the dash found is the second one, low becomes -1 and the item
        // fails the lower bound.
        const size_t dash = item.find('-', 1);
        const std::optional<int32_t> low = ParseWhole<int32_t>(item.substr(0, dash));
        // An item without a dash is a range of one value, so the checks and the loop below need no
        // separate case for it.
        const std::optional<int32_t> high =
            dash == std::string::npos ? low : ParseWhole<int32_t>(item.substr(dash + 1));
        // Both ends are held against both bounds, because low may still be greater than high here.
        // With bounds 1 to 4, "9-1" passes the first two comparisons and is caught by low being
        // above max; otherwise the next message would suggest 1-9, which is out of range too.
        if (!low || !high || *low < min || *high > max || *low > max || *high < min) {
            return shape;
        }
        if (*low > *high) {
            return "bingo-sim: " + name + " range \"" + item + "\" runs backwards; write " +
                   std::to_string(*high) + "-" + std::to_string(*low);
        }
        // A repeat counts across items as well as within one: "1-3,2" is refused at its second 2.
        // Both ends are within the bounds by now, so the loop runs for at most max - min + 1
        // values.
        for (int32_t v = *low; v <= *high; ++v) {
            if (!seen.insert(v).second) {
                return "bingo-sim: " + name + " names " + std::to_string(v) +
                       " more than once in \"" + text + "\"";
            }
            values.push_back(v);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // out is replaced only once the whole text has passed, so a fault in a later item never leaves
    // half a list behind.
    out = std::move(values);
    return std::nullopt;
}

/// The arguments as one line a shell would read back the same.
std::string CommandLine(int argc, const char* const* argv) {
    // std::min keeps the start of the range from passing its end when argc is 0; the result is
    // then the bare program name.
    return ShellLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

/// An option given without its value; what starts with the option's name and a colon.
std::string MissingValue(const std::string& what) {
    // With no colon in the text the name becomes all of it, matches no option below and falls
    // through to the last return, which passes the library's own wording on.
    const std::string name = what.substr(0, what.find(':'));
    static constexpr struct {
        const char* name;
        const char* range;
    } ranges[] = {
        {"--hands", "from 1 to 1000000000000000"},
        {"--cards", "from 1 to 4"},
        {"--bet", "from 1 to 10"},
        {"--extra", "from 0 to 11"},
        {"--seed", "from 0 to 18446744073709551615"},
        {"--threads", "from 1 to 1024"},
        {"--start-balance", "from 0 to 1000000000"},
        {"--top-up-below", "from 0 to 1000000000"},
        {"--top-up-amount", "from 1 to 1000000000"},
    };
    // The ranges are written out by hand and must be kept equal to the limits the checks in
    // ParseSimArguments use. Options whose value is not a plain whole number, or whose wording
    // differs, have their own branches below.
    for (const auto& option : ranges) {
        if (name == option.name) {
            return "bingo-sim: " + name + " needs a value: a whole number " + option.range;
        }
    }
    if (name == "--csv") {
        return "bingo-sim: --csv needs a value: the file to write the rows to";
    }
    if (name == "--report") {
        return "bingo-sim: --report needs a value: the HTML file to write";
    }
    if (name == "--confidence") {
        return "bingo-sim: --confidence needs a value: 90, 95, 99 or 99.9";
    }
    if (name == "--precision") {
        return "bingo-sim: --precision needs a value: percentage points, such as 0.05";
    }
    if (name == "--shard") {
        return "bingo-sim: --shard needs a value: K/N, the K-th of N shares";
    }
    if (name == "--shard-min-hands") {
        return "bingo-sim: --shard-min-hands needs a value: a whole number from 1 to "
               "1000000000000000";
    }
    return "bingo-sim: " + what;
}

/// "K/N" with N from 1 to shardsMax and K from 1 to N.
std::optional<std::string> CheckShard(const std::string& text, SimOptions& options) {
    // Without a slash, n stays empty and the text is refused. "3/8" gives share 3 of 8, while
    // "9/8" fails because k is greater than n. Neither field is set until both numbers have
    // passed, so shards above 0 means a valid share.
    const size_t slash = text.find('/');
    const std::optional<int32_t> k =
        ParseWhole<int32_t>(std::string_view(text).substr(0, slash), 1, SimOptions::shardsMax);
    const std::optional<int32_t> n =
        slash == std::string::npos ? std::nullopt
                                   : ParseWhole<int32_t>(std::string_view(text).substr(slash + 1),
                                                         1, SimOptions::shardsMax);
    if (!k || !n || *k > *n) {
        return "bingo-sim: --shard must be K/N, the K-th of N equal shares, with N from 1 to " +
               std::to_string(SimOptions::shardsMax) + " and K from 1 to N, not \"" + text + "\"";
    }
    options.shard = *k;
    options.shards = *n;
    return std::nullopt;
}

// Accepts a decimal above 0 and up to 100. The first comparison is negated so that a NaN, for
// which every ordering test is false, is refused as well. Zero is refused because SimOptions uses
// it for playing every hand.
std::optional<std::string> CheckPrecision(const std::string& text, double& out) {
    const std::optional<double> value = ParseDecimal(text);
    if (!value || !(*value > 0.0) || *value > 100.0) {
        return "bingo-sim: --precision must be percentage points above 0 and at most 100, such "
               "as 0.05, not \"" +
               text + "\"";
    }
    out = *value;
    return std::nullopt;
}

/// What the combination of options cannot do; checked once each option is valid alone.
std::optional<std::string> CheckCombination(const SimOptions& options) {
    // shards is 0 unless --shard was given and valid, so it serves as the sign of a sharded run.
    if (options.shards > 0) {
        if (!options.seedGiven) {
            return "bingo-sim: --shard needs --seed: every share must play the same run";
        }
        if (!options.json) {
            return "bingo-sim: --shard needs --json, to write the part that bingo-sim merge "
                   "reads";
        }
        if (options.sequential) {
            return "bingo-sim: --shard splits the chunked run; --sequential plays one game "
                   "object";
        }
    }
    // 0 stands for an option not given: --shard-min-hands accepts nothing below 1, and --precision
    // nothing at or below 0.
    if (options.shardMinHands > 0 && (options.shards == 0 || options.precision <= 0.0)) {
        return "bingo-sim: --shard-min-hands goes with --shard and --precision";
    }
    // Compares each pair of paths once. Empty paths are skipped, as two outputs that were not
    // asked for would otherwise count as the same file.
    const std::string* paths[] = {&options.jsonPath, &options.csvPath, &options.reportPath};
    for (size_t a = 0; a < 3; ++a) {
        for (size_t b = a + 1; b < 3; ++b) {
            if (!paths[a]->empty() && *paths[a] == *paths[b]) {
                return "bingo-sim: --json, --csv and --report must name different files, not "
                       "\"" +
                       *paths[a] + "\" twice";
            }
        }
    }
    return std::nullopt;
}

// Builds a fresh SimParse, so options filled in before the fault was found are dropped; run keeps
// its default of false, which tells the caller to print the text and exit.
SimParse Refuse(std::string message) {
    SimParse parse;
    parse.exitCode = kUsageError;
    parse.text = std::move(message) + "\nRun bingo-sim --help for the options.";
    return parse;
}

}  // namespace

// Words made only of the listed characters go in bare, the others between single quotes, where a
// shell takes everything literally except the quote itself. That one closes the quoting, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellLine(const std::vector<std::string>& arguments) {
    std::string line = "bingo-sim";
    for (const std::string& arg : arguments) {
        line += ' ';
        // An empty argument has no character to object to, but written bare it would vanish from
        // the line, so it is sent to the quoting branch and comes out as two quotes.
        const bool plain =
            !arg.empty() && arg.find_first_not_of(
                                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "0123456789-_.,/=+:@%") == std::string::npos;
        if (plain) {
            line += arg;
            continue;
        }
        line += '\'';
        for (const char c : arg) {
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        line += '\'';
    }
    return line;
}

const char* SimVersion() {
    return BINGO_SIM_VERSION;
}

// Runs in stages whose order matters: CLI11 parses, each given option is checked alone, then the
// combinations, then the hand price against the top-up. Later stages read fields that earlier ones
// have validated.
SimParse ParseSimArguments(int argc, const char* const* argv, int32_t defaultThreads) {
    CLI::App app(
        "Plays hands of the video bingo machine on its game model and writes the "
        "payout statistics.",
        "bingo-sim");
    app.footer(
        "More: man bingo-sim, and docs/simulator.md in the source (the summary's figures and "
        "what the rules pay).");
    // Received as text so that range checks and error wording stay with the functions above, and
    // so that --cards, --bet and --extra can take lists.
    std::string hands, cards, bet, extra, seed, threads, startBalance, topUpBelow, topUpAmount;
    std::string level, precision, shard, shardMinHands;
    SimParse parse;
    // Flags and file paths are bound straight to this reference, so app.parse fills them in parse
    // itself and they are usable as soon as it returns.
    SimOptions& options = parse.options;

    CLI::Option* handsOption =
        app.add_option("--hands", hands, "Hands to play, per configuration (default 1000000)");
    CLI::Option* cardsOption = app.add_option(
        "--cards", cards, "Open cards, 1 to 4, or a list or range of them: 1-4, 1,3 (default 4)");
    CLI::Option* betOption = app.add_option(
        "--bet", bet, "Bet per card, 1 to 10, or a list or range: 1,5,10 (default 1)");
    CLI::Option* extraOption =
        app.add_option("--extra", extra,
                       "Buy extra balls until a hand has 30 + K balls, then close it; 0 to 11, "
                       "or a list or range: 0,3,11 (default 0)");
    CLI::Option* seedOption = app.add_option(
        "--seed", seed,
        "64-bit seed (default: from the system's entropy); a sweep derives each row's seed "
        "from it");
    CLI::Option* threadsOption =
        app.add_option("--threads", threads, "Worker threads (default: every core)");
    CLI::Option* startOption = app.add_option("--start-balance", startBalance,
                                              "Balance every game starts with (default 10000)");
    CLI::Option* belowOption =
        app.add_option("--top-up-below", topUpBelow,
                       "Top the balance up before a call when it is X or less (default 9999)");
    CLI::Option* amountOption =
        app.add_option("--top-up-amount", topUpAmount, "Credits of one top-up (default 10000)");
    handsOption->type_name("N");
    cardsOption->type_name("C");
    betOption->type_name("B");
    extraOption->type_name("K");
    seedOption->type_name("S");
    threadsOption->type_name("T");
    startOption->type_name("B");
    belowOption->type_name("X");
    amountOption->type_name("Y");
    app.add_flag("--sequential", options.sequential,
                 "Play every hand on one game object, as the in-game run does");
    app.add_flag("--trace", options.trace, "With --sequential: one line after every step");
    // The file is optional, so a bare --json leaves jsonPath empty and cannot be told from an
    // absent option by the path; the option's count settles it after parsing. Given more than
    // once, the last one wins.
    CLI::Option* jsonOption =
        app.add_option("--json", options.jsonPath,
                       "Write the summary (or a sweep's rows) as one JSON object; to FILE when "
                       "given, the text summary then going to standard output")
            ->expected(0, 1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
            ->type_name("[FILE]");
    app.add_option("--csv", options.csvPath, "Also write the rows to FILE as CSV")
        ->type_name("FILE");
    app.add_option("--report", options.reportPath,
                   "Also write a report with plots to FILE, one HTML file that needs nothing else")
        ->type_name("FILE");
    CLI::Option* levelOption = app.add_option(
        "--confidence", level,
        "Confidence level of every interval: 90, 95, 99 or 99.9 per cent (default 95)");
    CLI::Option* precisionOption = app.add_option(
        "--precision", precision,
        "Stop once the return to player is known to within P percentage points at that "
        "confidence (checked between chunks); --hands is then the most to play");
    CLI::Option* shardOption =
        app.add_option("--shard", shard,
                       "Play only the K-th of N equal shares of the run, for bingo-sim merge; "
                       "needs --seed and --json");
    CLI::Option* shardMinOption = app.add_option(
        "--shard-min-hands", shardMinHands,
        "With --shard and --precision: play this share of at least the run's first H hands");
    levelOption->type_name("L");
    precisionOption->type_name("P");
    shardOption->type_name("K/N");
    shardMinOption->type_name("H");
    app.add_flag("--quiet", options.quiet, "No progress bar and no statistics lines");
    app.add_flag("--rng-stream", options.rngStream,
                 "Write the game generator's raw output for the seed to standard output, as "
                 "32-bit little-endian words, until the reader stops (for dieharder -g 200)");
    app.set_version_flag("--version", VersionLine("bingo-sim"), "Print the version and stop");
    app.footer(
        "bingo-sim merge PART.json... adds up the parts of a run played with --shard "
        "(bingo-sim merge --help).");

    // CLI11 reports help and version by throwing, and these types, like ArgumentMismatch, derive
    // from ParseError. The general handler must therefore come last, or a request for help would
    // end as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parse.text = app.help();
        return parse;
    } catch (const CLI::CallForVersion& version) {
        parse.text = version.what();
        return parse;
    } catch (const CLI::ArgumentMismatch& error) {
        return Refuse(MissingValue(error.what()));
    } catch (const CLI::ParseError& error) {
        return Refuse(std::string("bingo-sim: ") + error.what());
    }
    options.commandLine = CommandLine(argc, argv);
    options.arguments.assign(argv + std::min(argc, 1), argv + argc);
    options.json = jsonOption->count() > 0;

    // The caller's default is brought into the range --threads itself allows, so a count of 0
    // becomes 1.
    const int32_t threadsDefault = std::clamp<int32_t>(defaultThreads, 1, SimOptions::threadsMax);
    options.threads = threadsDefault;
    std::optional<std::string> bad;
    // From here each check runs only while bad is empty, so the user sees one message, for the
    // first fault in this order. Options not given keep the defaults of SimOptions.
    if (handsOption->count() > 0) {
        // The limit depends on --sequential, which is already set wherever it stood on the line,
        // since parsing is complete.
        const int64_t max =
            options.sequential ? SimOptions::sequentialHandsMax : SimOptions::handsMax;
        bad = Check<int64_t>(options.sequential ? "--hands (with --sequential)" : "--hands", hands,
                             1, max, options.hands);
    }
    if (!bad && cardsOption->count() > 0) {
        bad = CheckList("--cards", cards, 1, SlotConf::CardMax, options.cardsValues);
    }
    if (!bad && betOption->count() > 0) {
        bad = CheckList("--bet", bet, 1, SlotConf::BetMax, options.betValues);
    }
    if (!bad && extraOption->count() > 0) {
        bad = CheckList("--extra", extra, 0, SimOptions::extraMax, options.extraValues);
    }
    if (!bad && seedOption->count() > 0) {
        bad = Check<uint64_t>("--seed", seed, 0, UINT64_MAX, options.seed);
        // Set only for a valid seed. CheckCombination relies on it, and a seed of 0 is as good as
        // any other, so the value alone could not show whether one was given.
        options.seedGiven = !bad;
    }
    if (!bad && threadsOption->count() > 0) {
        bad = Check<int32_t>("--threads", threads, 1, SimOptions::threadsMax, options.threads);
    }
    if (!bad && startOption->count() > 0) {
        bad = Check<int32_t>("--start-balance", startBalance, 0, SimOptions::balanceMax,
                             options.startBalance);
    }
    if (!bad && belowOption->count() > 0) {
        bad = Check<int32_t>("--top-up-below", topUpBelow, 0, SimOptions::balanceMax,
                             options.topUpBelow);
    }
    if (!bad && amountOption->count() > 0) {
        bad = Check<int32_t>("--top-up-amount", topUpAmount, 1, SimOptions::balanceMax,
                             options.topUpAmount);
    }
    if (!bad && levelOption->count() > 0) {
        const std::optional<int32_t> value = confidence::FromText(level);
        if (value) {
            options.confidenceLevel = *value;
        } else {
            bad = "bingo-sim: --confidence must be 90, 95, 99 or 99.9, not \"" + level + "\"";
        }
    }
    if (!bad && precisionOption->count() > 0) {
        bad = CheckPrecision(precision, options.precision);
    }
    if (!bad && shardOption->count() > 0) {
        bad = CheckShard(shard, options);
    }
    if (!bad && shardMinOption->count() > 0) {
        bad = Check<int64_t>("--shard-min-hands", shardMinHands, 1, SimOptions::handsMax,
                             options.shardMinHands);
    }
    if (!bad) {
        bad = CheckCombination(options);
    }
    if (bad) {
        return Refuse(*bad);
    }
    // The lists are never empty here: each starts with one default, and CheckList succeeds only
    // with at least one value.
    options.cards = options.cardsValues.front();
    options.bet = options.betValues.front();
    options.extra = options.extraValues.front();

    // Every hand must be payable once topped up, or a run would wait on it for ever.
    const int32_t price =
        *std::max_element(options.cardsValues.begin(), options.cardsValues.end()) *
        *std::max_element(options.betValues.begin(), options.betValues.end());
    // A balance above topUpBelow must already cover the dearest hand. With --cards 1-4 and --bet
    // 1,5,10 the price is 4 * 10 = 40, so the limit must be at least 39: a balance of 40 pays, and
    // one of 39 or less is topped up.
    if (options.topUpBelow < price - 1) {
        bad = "bingo-sim: --top-up-below must be at least " + std::to_string(price - 1) +
              " (the hand price " + std::to_string(price) +
              " less one), so that every hand can be paid";
    } else if (options.topUpAmount < price) {
        // One top-up must cover the price alone, as the balance may be down to 0 when it comes.
        bad =
            "bingo-sim: --top-up-amount must be at least the hand price, " + std::to_string(price);
    } else if (options.trace && !options.sequential) {
        bad = "bingo-sim: --trace needs --sequential (a trace follows one game object)";
    } else if (options.sequential && options.IsSweep()) {
        bad =
            "bingo-sim: --sequential plays one configuration; give --cards, --bet and --extra "
            "one value each";
    }
    if (bad) {
        return Refuse(*bad);
    }
    // The only place that sets run, so every earlier return, help and version included, tells the
    // caller not to play.
    parse.run = true;
    return parse;
}

}  // namespace bingo
