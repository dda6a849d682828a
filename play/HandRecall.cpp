/*
 * Keeps the recent hands in memory and mirrors them in a text file with one line per hand. Open
 * decides whether the file may be used: path_ is set only if it may, and an empty path_ makes Save
 * do nothing. Each Add then rewrites the whole file from memory through Format. Parse is the
 * inverse of Format and is strict: one bad line rejects the whole text, so a damaged file is never
 * loaded in part.
 */
#include "play/HandRecall.h"

#include <cstdint>
#include <map>

#include "platform/KeyValueText.h"
#include "platform/PersistFiles.h"
#include "platform/SafeFile.h"
#include "platform/TextNumbers.h"

namespace bingo {

namespace {

constexpr std::string_view kHeader = "# videobingo: the last hands played, oldest first";
constexpr int32_t kBallMax = 90;

// Joins the first count values with commas; count must not exceed the size of values. Bytes come
// out as numbers, not characters, because std::to_string takes them as int.
template <class Array>
std::string List(const Array& values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    return text;
}

/// The comma-separated whole numbers of text, each from min to max, at most maxCount of
/// them; nothing when any is not.
std::optional<std::vector<int64_t>> ReadList(std::string_view text, int64_t min, int64_t max,
                                             size_t maxCount) {
    std::vector<int64_t> values;
    // An empty text gives an empty list, not a failure: a hand without extra balls is written as
    // "extras=" with nothing after it.
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::optional<int64_t> value = ParseWhole<int64_t>(text.substr(0, comma), min, max);
        // The limit is tested before the value is added, so exactly maxCount numbers pass and one
        // more fails the list.
        if (!value || values.size() == maxCount) {
            return std::nullopt;
        }
        values.push_back(*value);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Without this test "3," would end the loop like "3" and be accepted.
        if (comma != std::string_view::npos && text.empty()) {
            return std::nullopt;  // a trailing comma
        }
    }
    return values;
}

/// One hand's line: space-separated NAME=VALUE fields after the word "hand".
std::optional<HandRecord> ReadHand(std::string_view line) {
    if (!line.starts_with("hand ")) {
        return std::nullopt;
    }
    // The keys and values are views into the line, so they hold only as long as its text does.
    std::map<std::string_view, std::string_view> fields;
    line.remove_prefix(5);
    while (!line.empty()) {
        const size_t space = line.find(' ');
        const std::string_view field = line.substr(0, space);
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        const size_t eq = field.find('=');
        // A field without "=" fails the line, as does a name given twice, for which emplace
        // reports false. Two spaces in a row leave an empty field, which has no "=" either.
        if (eq == std::string_view::npos ||
            !fields.emplace(field.substr(0, eq), field.substr(eq + 1)).second) {
            return std::nullopt;
        }
    }
    // A missing field and a value out of range both give nothing, so the one test below covers
    // both.
    const auto whole = [&fields](std::string_view name, int64_t min, int64_t max) {
        const auto it = fields.find(name);
        return it == fields.end() ? std::nullopt : ParseWhole<int64_t>(it->second, min, max);
    };
    const auto list = [&fields](std::string_view name, int64_t min, int64_t max, size_t count) {
        const auto it = fields.find(name);
        return it == fields.end() ? std::nullopt : ReadList(it->second, min, max, count);
    };
    HandRecord hand;
    const auto time = whole("time", 0, INT64_MAX);
    const auto bet = whole("bet", 1, SlotConf::BetMax);
    const auto open = whole("open", 1, SlotConf::CardMax);
    const auto stake = whole("stake", 0, INT32_MAX);
    const auto prize = whole("prize", 0, UINT32_MAX);
    const auto jackpot = whole("jackpot", 0, UINT32_MAX);
    const auto cards = list("cards", 1, kBallMax, hand.cards.size() * 15);
    const auto balls = list("balls", 1, kBallMax, hand.balls.size());
    const auto extras = list("extras", 0, INT32_MAX, hand.extraPrices.size());
    const auto paid = list("paid", 0, (1u << SlotConf::PatternCount) - 1, hand.paidPatterns.size());
    // Ten fields in all, with the ten known names present, leaves no room for an unknown one. The
    // lists must agree as well: 32 balls need exactly two extra prices. The minimum number of
    // balls is tested before the subtraction, which is unsigned and would otherwise wrap. The
    // order of the fields does not matter.
    if (fields.size() != 10 || !time || !bet || !open || !stake || !prize || !jackpot || !cards ||
        !balls || !extras || !paid || cards->size() != hand.cards.size() * 15 ||
        balls->size() < static_cast<size_t>(SlotConf::HandBalls) ||
        extras->size() != balls->size() - SlotConf::HandBalls ||
        paid->size() != hand.paidPatterns.size()) {
        return std::nullopt;
    }
    hand.time = *time;
    hand.bet = static_cast<uint8_t>(*bet);
    hand.cardOpen = static_cast<uint8_t>(*open);
    hand.stake = static_cast<int32_t>(*stake);
    hand.prize = static_cast<uint32_t>(*prize);
    hand.jackpot = static_cast<uint32_t>(*jackpot);
    for (size_t i = 0; i < cards->size(); ++i) {
        // The cards come as one flat list, 15 cells each: entry 31 is cell 1 of card 2, both
        // counted from 0.
        hand.cards[i / 15][i % 15] = static_cast<uint8_t>((*cards)[i]);
    }
    hand.ballCount = static_cast<uint8_t>(balls->size());
    for (size_t i = 0; i < balls->size(); ++i) {
        hand.balls[i] = static_cast<uint8_t>((*balls)[i]);
    }
    hand.extraCount = static_cast<uint8_t>(extras->size());
    for (size_t i = 0; i < extras->size(); ++i) {
        hand.extraPrices[i] = static_cast<int32_t>((*extras)[i]);
    }
    for (size_t i = 0; i < paid->size(); ++i) {
        hand.paidPatterns[i] = static_cast<uint32_t>((*paid)[i]);
    }
    return hand;
}

}  // namespace

// Ends in one of two ways: with path_ set, so that later hands are saved, or with path_ empty, so
// that they stay in memory. At most one line is told per call.
HandRecall HandRecall::Open(const std::string& given, DebugLog& log, std::string* notice) {
    HandRecall recall;
    recall.log_ = &log;
    const auto tell = [&log, notice](const std::string& line) {
        log.Write("recall: " + line);
        if (notice != nullptr) {
            *notice = line;
        }
    };
    std::string why;
    const std::optional<std::string> path = FollowTrustedLinks(given, &why);
    if (!path) {
        tell("the recall of recent hands in " + given + " " + why +
             "; the recall is kept in memory only");
        return recall;
    }
    RemoveStaleTemporaries(*path);  // what runs killed while saving it left
    const FileRead file = ReadRegularFile(*path, kFileBytesMax);
    // No file yet is the normal first start, so nothing is told and the first Add creates it.
    if (file.status == FileRead::Status::MISSING) {
        recall.path_ = *path;
        return recall;
    }
    std::optional<std::deque<HandRecord>> hands;
    if (file.status == FileRead::Status::READ) {
        hands = Parse(file.text);
    }
    // An empty file, or one with only comment lines, parses to no hands and counts as good.
    if (hands) {
        recall.path_ = *path;
        recall.hands_ = std::move(*hands);
        return recall;
    }
    // Kept aside, never lost; the recall starts again from the next hand. A file that is no
    // file of ours, or whose copy cannot be made, is left as it is: the recall stays in memory.
    const std::optional<std::string> copy =
        file.status == FileRead::Status::READ
            ? WriteNewFile(*path, ".damaged-" + LocalTimeStamp(), file.text)
            : std::nullopt;
    // Only once the copy exists may the next save replace the damaged file. When the file could
    // not even be read there is no copy, so path_ stays empty and the file is not touched.
    if (copy) {
        recall.path_ = *path;
    }
    tell("the recall of recent hands in " + *path + " cannot be read" +
         (file.status == FileRead::Status::READ ? "" : " (it " + file.error + ")") +
         (copy ? "; it is kept as " + *copy + "; the recall starts empty"
          : file.status == FileRead::Status::READ
              ? "; no copy of it could be kept, so it is left as it is and the recall is "
                "kept in memory only"
              : "; the recall starts empty"));
    return recall;
}

void HandRecall::Add(const HandRecord& hand) {
    hands_.push_back(hand);
    while (hands_.size() > kCapacity) {
        hands_.pop_front();
    }
    Save();
}

// The field names here must match those ReadHand looks up; a name changed on one side only would
// make every saved file unreadable.
std::string HandRecall::Format(const std::deque<HandRecord>& hands) {
    std::string text(kHeader);
    text += '\n';
    for (const HandRecord& h : hands) {
        // Flattens the cards in the order in which ReadHand splits them again.
        std::array<uint8_t, SlotConf::CardMax * 15> cards{};
        for (size_t i = 0; i < cards.size(); ++i) {
            cards[i] = h.cards[i / 15][i % 15];
        }
        text += "hand time=" + std::to_string(h.time) + " bet=" + std::to_string(h.bet) +
                " open=" + std::to_string(h.cardOpen) + " stake=" + std::to_string(h.stake) +
                " prize=" + std::to_string(h.prize) + " jackpot=" + std::to_string(h.jackpot) +
                " cards=" + List(cards, cards.size()) + " balls=" + List(h.balls, h.ballCount) +
                " extras=" + List(h.extraPrices, h.extraCount) +
                " paid=" + List(h.paidPatterns, h.paidPatterns.size()) + "\n";
    }
    return text;
}

// Skips blank lines and lines that start with "#", which is how the header written by Format gets
// through. A last line without a line break is still read.
std::optional<std::deque<HandRecord>> HandRecall::Parse(std::string_view text) {
    std::deque<HandRecord> hands;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::optional<HandRecord> hand = ReadHand(line);
        // A text with more than kCapacity hands is refused, not shortened: the 21st hand fails it.
        if (!hand || hands.size() == kCapacity) {
            return std::nullopt;
        }
        hands.push_back(*hand);
    }
    return hands;
}

// A failed save loses nothing in memory, and as the whole list is written each time, the next
// success makes up for it.
void HandRecall::Save() {
    if (path_.empty()) {
        return;
    }
    std::string error;
    if (ReplaceFile(path_, Format(hands_), &error)) {
        PersistFiles();  // a browser keeps files only once they are copied to its storage
        saveError_.clear();
    } else {
        // Logs only the first of a row of failures; a success clears saveError_, so a later
        // failure is logged again.
        if (log_ != nullptr && saveError_.empty()) {
            log_->Write("recall: could not save " + path_ + ": " + error);
        }
        saveError_ = error;
    }
}

}  // namespace bingo
