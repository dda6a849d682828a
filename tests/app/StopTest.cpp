// The real game stopped the hard way (kill -9) at random moments of automatic play, and what
// it leaves behind judged by the game's own readers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/Slot.h"
#include "platform/FilePreferenceStore.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SafeFile.h"
#include "platform/XoshiroRandom.h"
#include "play/HandRecall.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartBalance = 1000000;

/// A preference file as a build before this one left it: a balance, a jackpot and the
/// player's choices (top speed, extra balls up to the fortieth), and no kept hand.
constexpr const char* kEarlierFile =
    "CHOICEAUTOEXTRA=40\nCHOICESPEED=20\nPCREDIT=1000000\nPJACKPOT1=45000000\nPLASTDAILY=0\n";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// One run of the game in folder (its own configuration and data folders), its output in
/// folder/output.txt; started by the constructor.
class GameRun {
public:
    GameRun(const fs::path& folder, const std::vector<std::string>& arguments) {
        const std::string output = (folder / "output.txt").string();
        const std::string config = (folder / "config").string();
        const std::string data = (folder / "data").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            std::vector<const char*> argv{BINGO_GAME_PROGRAM};
            for (const std::string& a : arguments) {
                argv.push_back(a.c_str());
            }
            argv.push_back(nullptr);
            ::execv(BINGO_GAME_PROGRAM, const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
    }
    /// kill -9, as a power cut or the system's out-of-memory killer stops it.
    void Kill() {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    /// The exit status, or -1 when it was killed.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

/// The identity of the preference file in folder: each save puts a new file in its place.
ino_t SavedFile(const fs::path& folder) {
    struct stat info {};
    return ::stat((folder / "p.txt").c_str(), &info) == 0 ? info.st_ino : 0;
}

/// When to kill a run: after its n-th save (each save puts a new file in place), a few
/// milliseconds later, so the kill falls anywhere between two saves; or, with saves 0, that many
/// milliseconds after its start, wherever the game's start has got to. Counting saves rather
/// than time keeps the hands a run plays in check however fast the machine plays them.
struct KillPlan {
    GameRun* run = nullptr;
    fs::path folder;
    int32_t saves = 0;
    int32_t milliseconds = 0;
};

/// Kills every planned run at its moment, watching them side by side; a run that never gets
/// there is killed after ten seconds.
void KillAsPlanned(std::vector<KillPlan>& plans) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    struct Watch {
        ino_t file = 0;
        int32_t saves = 0;
        std::optional<Clock::time_point> at;
        bool killed = false;
    };
    std::vector<Watch> watches(plans.size());
    for (size_t i = 0; i < plans.size(); ++i) {
        watches[i].file = SavedFile(plans[i].folder);
        if (plans[i].saves == 0) {
            watches[i].at = started + std::chrono::milliseconds(plans[i].milliseconds);
        }
    }
    for (size_t left = plans.size(); left > 0;) {
        const auto now = Clock::now();
        for (size_t i = 0; i < plans.size(); ++i) {
            Watch& w = watches[i];
            if (w.killed) {
                continue;
            }
            const ino_t file = SavedFile(plans[i].folder);
            if (file != w.file) {
                w.file = file;
                if (++w.saves == plans[i].saves && !w.at) {
                    w.at = now + std::chrono::milliseconds(plans[i].milliseconds);
                }
            }
            if ((w.at && now >= *w.at) || now - started > std::chrono::seconds(10)) {
                plans[i].run->Kill();
                w.killed = true;
                --left;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

/// What the files say once the game is stopped, read as the game reads them.
struct Left {
    int32_t credit = 0;
    SlotData data;
    SlotHand hand;
    std::deque<HandRecord> recall;
    /// The all-time figures' won less staked, and the number of the last hand they counted.
    int64_t figuresNet = 0;
    uint32_t figuresLast = 0;
};

std::optional<Left> ReadLeft(const fs::path& folder, std::string* why) {
    NullLog quiet;
    FilePreferenceStore::Opened opened =
        FilePreferenceStore::Open((folder / "p.txt").string(), quiet);
    if (opened.store == nullptr || !opened.store->DamagedCopy().empty()) {
        *why = "the preference file does not load: " + opened.error;
        return std::nullopt;
    }
    Left left;
    const std::string recall = Read(folder / "p-recall.txt");
    std::optional<std::deque<HandRecord>> hands = HandRecall::Parse(recall);
    if (!hands) {
        *why = "the recall does not load:\n" + recall;
        return std::nullopt;
    }
    left.recall = std::move(*hands);
    // The game object's own reading of the kept hand.
    XoshiroRandom random(1);
    ManualClock clock;
    Slot slot(Services{&random, opened.store.get(), &clock, &quiet});
    slot.Init();
    left.credit = slot.data.credit;
    left.data = slot.data;
    left.hand = slot.hand;
    PreferenceStore& store = *opened.store;
    const auto get64 = [&store](const char* high, const char* low) {
        return static_cast<int64_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(store.GetInt(high, 0))) << 32) |
            static_cast<uint32_t>(store.GetInt(low, 0)));
    };
    left.figuresNet = get64("STATWONH", "STATWONL") - get64("STATSTAKEDH", "STATSTAKEDL");
    left.figuresLast = static_cast<uint32_t>(store.GetInt("STATLASTHAND", 0));
    return left;
}

/// What the hand the preference file keeps has brought the balance so far, when a record
/// does not hold it yet: all of it while it is open, and a closed one that the record did not
/// take before the stop (recorded false).
int64_t KeptHandNet(const Left& left, bool recorded) {
    const SlotHand& h = left.hand;
    if (h.ballCount == 0) {
        return 0;
    }
    int64_t net = static_cast<int64_t>(h.jackpot) - h.stake;
    for (uint8_t e = 0; e < h.extraCount; ++e) {
        net -= h.extraPrices[e];
    }
    if (left.data.state == SlotState::EXTRA) {
        return net;
    }
    return recorded ? 0 : net + left.data.prize;
}

/// The recall's last hand is the closed hand the preference file keeps.
bool Recalled(const Left& left) {
    return !left.recall.empty() && left.recall.back().time == left.hand.time &&
           left.recall.back().ballCount == left.data.ballCount &&
           std::equal(left.data.balls.begin(), left.data.balls.begin() + left.data.ballCount,
                      left.recall.back().balls.begin());
}

/// A number of kills from the environment (for the long run), or the suite's.
int32_t KillsToRun(int32_t suite) {
    const char* asked = std::getenv("BINGO_KILLS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : suite;
}

class StopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("stop-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) {  // what a failed run left is kept for a look
            std::error_code ec;
            fs::remove_all(dir_, ec);
        }
    }
    fs::path Lane(int32_t n) const {
        const fs::path lane = dir_ / ("lane" + std::to_string(n));
        fs::create_directories(lane);
        std::ofstream(lane / "p.txt") << kEarlierFile;
        return lane;
    }

    fs::path dir_;
};

// Kill -9 at random moments of automatic play with extra balls, then start again, many times
// over: after each kill the files load, the balance is the start balance and the net of every
// hand the recall and the kept hand account for, and a hand left open goes on where it stood.
TEST_F(StopTest, KilledAtRandomMomentsTheGameLosesNothing) {
    const int32_t kills = KillsToRun(300);
    constexpr int32_t kLanes = 4;  // separate players, so the kills of one overlap another's runs
    struct LaneState {
        fs::path folder;
        std::mt19937 random;
        int64_t account = 0;
        int64_t recalled = 0;  // hands closed and accounted through the recall
        std::optional<HandRecord> lastSeen;
        std::optional<Left> before;
        int32_t kills = 0;
    };
    std::vector<LaneState> lanes;
    for (int32_t n = 0; n < kLanes; ++n) {
        LaneState lane;
        lane.folder = Lane(n);
        lane.random.seed(20261224u + static_cast<uint32_t>(n));
        lanes.push_back(std::move(lane));
    }
    int32_t resumedOpen = 0;
    int32_t closedBeforeRecall = 0;
    int32_t recallOverflows = 0;
    const std::vector<std::string> arguments = {
        "--headless", "--no-ads", "--preferences", "",
        "--frames",   "1000000",  "--press",       "10:menu.play,12:auto"};
    for (int32_t round = 0; round * kLanes < kills; ++round) {
        std::vector<GameRun> runs;
        runs.reserve(lanes.size());
        std::vector<KillPlan> plans;
        for (LaneState& lane : lanes) {
            std::vector<std::string> args = arguments;
            args[3] = (lane.folder / "p.txt").string();
            runs.emplace_back(lane.folder, args);
            // Now and then a kill while the game starts; else one in play, after up to a few
            // hands' saves.
            const bool atStart = std::uniform_int_distribution<int32_t>(0, 9)(lane.random) == 0;
            KillPlan plan{&runs.back(), lane.folder};
            plan.saves = atStart ? 0 : std::uniform_int_distribution<int32_t>(1, 24)(lane.random);
            plan.milliseconds = atStart
                                    ? std::uniform_int_distribution<int32_t>(1, 150)(lane.random)
                                    : std::uniform_int_distribution<int32_t>(0, 4)(lane.random);
            plans.push_back(plan);
        }
        KillAsPlanned(plans);
        for (LaneState& lane : lanes) {
            SCOPED_TRACE(lane.folder.string() + ", kill " + std::to_string(lane.kills));
            ++lane.kills;
            std::string why;
            const std::optional<Left> left = ReadLeft(lane.folder, &why);
            ASSERT_TRUE(left) << why;
            // The balance against the all-time figures, which count every hand.
            const bool counted = left->figuresLast == left->hand.number;
            ASSERT_EQ(left->credit, kStartBalance + left->figuresNet + KeptHandNet(*left, counted))
                << "the balance and the figures disagree:\n"
                << Read(lane.folder / "p.txt");
            // And against the recall: the hands closed since the last kill, as many as the
            // game counted. A run can play more hands than the recall keeps; then the account
            // is picked up again from there.
            const bool open = left->data.state == SlotState::EXTRA;
            const bool unrecalled = !open && left->hand.ballCount != 0 && !Recalled(*left);
            const int64_t closed =
                static_cast<int64_t>(left->data.hands) - (open || unrecalled ? 1 : 0);
            const int64_t expectedNew = closed - lane.recalled;
            size_t first = 0;
            if (lane.lastSeen) {
                const auto at = std::find(left->recall.begin(), left->recall.end(), *lane.lastSeen);
                first = at == left->recall.end()
                            ? left->recall.size()
                            : static_cast<size_t>(at - left->recall.begin()) + 1;
            }
            const auto available = static_cast<int64_t>(left->recall.size() - first);
            const bool overflowed =
                expectedNew > available && left->recall.size() == HandRecall::kCapacity;
            if (overflowed) {
                ++recallOverflows;
                lane.account = left->credit - kStartBalance - KeptHandNet(*left, !unrecalled);
            } else {
                ASSERT_EQ(available, expectedNew) << "hands missing from the recall, or twice";
                for (size_t i = first; i < left->recall.size(); ++i) {
                    lane.account += left->recall[i].Win() - left->recall[i].Cost();
                }
            }
            lane.recalled = closed;
            if (!left->recall.empty()) {
                lane.lastSeen = left->recall.back();
            }
            const int64_t kept = KeptHandNet(*left, !unrecalled);
            closedBeforeRecall += unrecalled ? 1 : 0;
            ASSERT_EQ(left->credit, kStartBalance + lane.account + kept)
                << "the balance and the recall disagree:\n"
                << Read(lane.folder / "p.txt") << Read(lane.folder / "p-recall.txt");
            // A hand left open before this run went on from where it stood.
            if (lane.before && lane.before->data.state == SlotState::EXTRA) {
                const Left& was = *lane.before;
                const auto sameStart = [&](const std::array<BingoCardData, 4>& cards,
                                           const uint8_t* balls, const int32_t* prices) {
                    return cards == was.data.card &&
                           std::equal(was.data.balls.begin(),
                                      was.data.balls.begin() + was.data.ballCount, balls) &&
                           std::equal(was.hand.extraPrices.begin(),
                                      was.hand.extraPrices.begin() + was.hand.extraCount, prices);
                };
                bool found = left->hand.number == was.hand.number &&
                             sameStart(left->data.card, left->data.balls.data(),
                                       left->hand.extraPrices.data());
                for (const HandRecord& h : left->recall) {
                    std::array<BingoCardData, 4> cards{};
                    for (size_t c = 0; c < cards.size(); ++c) {
                        cards[c].numbers = h.cards[c];
                    }
                    found = found || (h.time == was.hand.time &&
                                      sameStart(cards, h.balls.data(), h.extraPrices.data()));
                }
                // Unless more hands than the recall keeps have closed since.
                const bool outOfSight = left->data.hands - was.hand.number >= HandRecall::kCapacity;
                ASSERT_TRUE(found || outOfSight) << "the open hand of the last stop did not go on";
                resumedOpen += found ? 1 : 0;
            }
            lane.before = left;
            fs::copy(lane.folder / "output.txt",
                     lane.folder / ("output-" + std::to_string(lane.kills) + ".txt"),
                     fs::copy_options::overwrite_existing);
        }
    }
    // The kills fell where they matter, and the recall could nearly always be followed.
    EXPECT_GT(resumedOpen, kills / 20);
    EXPECT_LT(recallOverflows, kills / 20);
    RecordProperty("kills", kills);
    RecordProperty("openHandsResumed", resumedOpen);
    RecordProperty("closedBeforeTheRecall", closedBeforeRecall);
    std::cout << "kills " << kills << ", open hands resumed " << resumedOpen
              << ", hands closed but not yet recalled " << closedBeforeRecall
              << ", runs with more hands than the recall keeps " << recallOverflows << "\n";
}

/// The draws the game logged: the extra-ball part of the ball order at every stake and at
/// every swap of an extra ball.
std::vector<std::string> DrawLines(const fs::path& output) {
    std::vector<std::string> lines;
    std::istringstream in(Read(output));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Debug(")) {
            lines.push_back(line);
        }
    }
    return lines;
}

/// The hands the recall keeps, by their number (the last one the game's hand count), with the
/// time each started left out: two runs started at different times.
std::map<uint32_t, HandRecord> RecalledByNumber(const fs::path& folder) {
    std::string why;
    const std::optional<Left> left = ReadLeft(folder, &why);
    EXPECT_TRUE(left) << why;
    std::map<uint32_t, HandRecord> hands;
    if (!left) {
        return hands;
    }
    uint32_t number = left->data.hands;
    for (auto it = left->recall.rbegin(); it != left->recall.rend(); ++it, --number) {
        HandRecord hand = *it;
        hand.time = 0;
        hands[number] = hand;
    }
    return hands;
}

// Killed at a random moment and started again (on another seed), the game draws, hand after
// hand, exactly what the same game never stopped draws: the same balls, swaps, prices and
// prizes.
TEST_F(StopTest, ResumedAtRandomMomentsTheGameDrawsWhatTheUnstoppedOneDraws) {
    constexpr int32_t kChains = 10;
    constexpr const char* kFrames = "60000";
    const std::vector<std::string> common = {"--headless", "--no-ads", "--press",
                                             "10:menu.play,12:auto", "--preferences"};
    const auto args = [&common](const fs::path& lane, const std::string& seed,
                                const std::string& frames) {
        std::vector<std::string> a = common;
        a.insert(a.end(), {(lane / "p.txt").string(), "--seed", seed, "--frames", frames});
        return a;
    };
    const fs::path unstopped = Lane(100);
    GameRun never(unstopped, args(unstopped, "41", kFrames));
    std::vector<fs::path> chains;
    std::vector<GameRun> first;
    std::mt19937 random(7);
    std::vector<KillPlan> plans;
    first.reserve(kChains);
    for (int32_t c = 0; c < kChains; ++c) {
        chains.push_back(Lane(c));
        first.emplace_back(chains.back(), args(chains.back(), "41", "1000000"));
        // Killed within its first few hands, so that it and the unstopped game end near the
        // same hand.
        plans.push_back({&first.back(), chains.back(),
                         std::uniform_int_distribution<int32_t>(1, 15)(random),
                         std::uniform_int_distribution<int32_t>(0, 4)(random)});
    }
    KillAsPlanned(plans);
    for (int32_t c = 0; c < kChains; ++c) {
        fs::rename(chains[c] / "output.txt", chains[c] / "killed.txt");
    }
    std::vector<GameRun> second;
    int32_t resumes = 0;
    for (int32_t c = 0; c < kChains; ++c) {
        // Killed before its first save, the game left nothing to take up: the next start is a
        // first start again, on the same seed.
        const bool kept = Read(chains[c] / "p.txt").find("SLOTFORMAT=") != std::string::npos;
        resumes += kept ? 1 : 0;
        second.emplace_back(chains[c],
                            args(chains[c], kept ? std::to_string(1000 + c) : "41", kFrames));
    }
    ASSERT_EQ(never.Wait(), 0) << Read(unstopped / "output.txt");
    const std::vector<std::string> expected = DrawLines(unstopped / "output.txt");
    const std::map<uint32_t, HandRecord> expectedHands = RecalledByNumber(unstopped);
    ASSERT_GE(expectedHands.size(), 15u) << "the unstopped game played too few hands";
    int32_t handsCompared = 0;
    for (int32_t c = 0; c < kChains; ++c) {
        SCOPED_TRACE("killed after save " + std::to_string(plans[static_cast<size_t>(c)].saves));
        ASSERT_EQ(second[static_cast<size_t>(c)].Wait(), 0) << Read(chains[c] / "output.txt");
        // What the killed run logged, then the run that took over: the step whose save the
        // kill cut short was logged but is drawn again.
        const std::vector<std::string> killed = DrawLines(chains[c] / "killed.txt");
        const std::vector<std::string> resumed = DrawLines(chains[c] / "output.txt");
        bool matches = false;
        for (size_t cut = 0; cut <= std::min<size_t>(killed.size(), 1) && !matches; ++cut) {
            std::vector<std::string> chain(killed.begin(),
                                           killed.end() - static_cast<std::ptrdiff_t>(cut));
            chain.insert(chain.end(), resumed.begin(), resumed.end());
            const size_t n = std::min(chain.size(), expected.size());
            matches = std::equal(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(n),
                                 expected.begin());
        }
        EXPECT_TRUE(matches) << "the draws went another way after the restart";
        // The hands both played through, whole, but the last of each: a run's end closes it.
        const std::map<uint32_t, HandRecord> hands = RecalledByNumber(chains[c]);
        ASSERT_FALSE(hands.empty());
        const uint32_t last = std::min(hands.rbegin()->first, expectedHands.rbegin()->first);
        for (const auto& [number, hand] : hands) {
            const auto other = expectedHands.find(number);
            if (number < last && other != expectedHands.end()) {
                EXPECT_EQ(hand, other->second) << "hand " << number;
                ++handsCompared;
            }
        }
    }
    EXPECT_GT(handsCompared, kChains * 5);
    EXPECT_GE(resumes, kChains / 2);
    RecordProperty("resumes", resumes);
    RecordProperty("handsCompared", handsCompared);
    std::cout << "resumes " << resumes << " of " << kChains
              << " kills, hands compared with the unstopped game " << handsCompared << "\n";
}

}  // namespace
}  // namespace bingo
