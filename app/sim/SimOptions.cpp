#include "app/sim/SimOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "model/SlotConf.h"

namespace bingo {

namespace {

constexpr int kUsageError = 2;

/// The whole text as a decimal number of type T, or nothing.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

/// Checks one numeric option; on failure returns the message naming it and its range.
template <typename T>
std::optional<std::string> Check(const std::string& name, const std::string& text, T min, T max,
                                 T& out) {
    const std::optional<T> value = ParseWhole<T>(text);
    if (!value || *value < min || *value > max) {
        return "bingo-sim: " + name + " must be a whole number from " + std::to_string(min) +
               " to " + std::to_string(max) + ", not \"" + text + "\"";
    }
    out = *value;
    return std::nullopt;
}

/// An option given without its value; what starts with the option's name and a colon.
std::string MissingValue(const std::string& what) {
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
    };
    for (const auto& option : ranges) {
        if (name == option.name) {
            return "bingo-sim: " + name + " needs a value: a whole number " + option.range;
        }
    }
    return "bingo-sim: " + what;
}

SimParse Refuse(std::string message) {
    SimParse parse;
    parse.exitCode = kUsageError;
    parse.text = std::move(message) + "\nRun bingo-sim --help for the options.";
    return parse;
}

}  // namespace

SimParse ParseSimArguments(int argc, const char* const* argv, int32_t defaultThreads) {
    CLI::App app(
        "Plays hands of the video bingo machine on its game model and writes the "
        "payout statistics.",
        "bingo-sim");
    std::string hands, cards, bet, extra, seed, threads;
    SimParse parse;
    SimOptions& options = parse.options;

    CLI::Option* handsOption = app.add_option("--hands", hands, "Hands to play (default 1000000)");
    CLI::Option* cardsOption = app.add_option("--cards", cards, "Open cards, 1 to 4 (default 4)");
    CLI::Option* betOption = app.add_option("--bet", bet, "Bet per card, 1 to 10 (default 1)");
    CLI::Option* extraOption =
        app.add_option("--extra", extra,
                       "Buy extra balls until a hand has 30 + K balls, then close it; 0 to 11 "
                       "(default 0)");
    CLI::Option* seedOption =
        app.add_option("--seed", seed, "64-bit seed (default: from the system's entropy)");
    CLI::Option* threadsOption =
        app.add_option("--threads", threads, "Worker threads (default: every core)");
    handsOption->type_name("N");
    cardsOption->type_name("C");
    betOption->type_name("B");
    extraOption->type_name("K");
    seedOption->type_name("S");
    threadsOption->type_name("T");
    app.add_flag("--sequential", options.sequential,
                 "Play every hand on one game object, as the in-game run does");
    app.add_flag("--trace", options.trace, "With --sequential: one line after every step");
    app.add_flag("--json", options.json, "Write the summary as one JSON object");
    app.add_flag("--quiet", options.quiet, "No progress bar and no statistics lines");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parse.text = app.help();
        return parse;
    } catch (const CLI::ArgumentMismatch& error) {
        return Refuse(MissingValue(error.what()));
    } catch (const CLI::ParseError& error) {
        return Refuse(std::string("bingo-sim: ") + error.what());
    }

    const int32_t threadsDefault = std::clamp<int32_t>(defaultThreads, 1, SimOptions::threadsMax);
    options.threads = threadsDefault;
    std::optional<std::string> bad;
    if (handsOption->count() > 0) {
        const int64_t max =
            options.sequential ? SimOptions::sequentialHandsMax : SimOptions::handsMax;
        bad = Check<int64_t>(options.sequential ? "--hands (with --sequential)" : "--hands", hands,
                             1, max, options.hands);
    }
    if (!bad && cardsOption->count() > 0) {
        bad = Check<int32_t>("--cards", cards, 1, SlotConf::CardMax, options.cards);
    }
    if (!bad && betOption->count() > 0) {
        bad = Check<int32_t>("--bet", bet, 1, SlotConf::BetMax, options.bet);
    }
    if (!bad && extraOption->count() > 0) {
        bad = Check<int32_t>("--extra", extra, 0, SimOptions::extraMax, options.extra);
    }
    if (!bad && seedOption->count() > 0) {
        bad = Check<uint64_t>("--seed", seed, 0, UINT64_MAX, options.seed);
        options.seedGiven = !bad;
    }
    if (!bad && threadsOption->count() > 0) {
        bad = Check<int32_t>("--threads", threads, 1, SimOptions::threadsMax, options.threads);
    }
    if (!bad && options.trace && !options.sequential) {
        bad = "bingo-sim: --trace needs --sequential (a trace follows one game object)";
    }
    if (bad) {
        return Refuse(*bad);
    }
    parse.run = true;
    return parse;
}

}  // namespace bingo
