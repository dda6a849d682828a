// The ways a balance was once lost, or a file written where it should not be, tried on the
// real programs as a hostile or an unlucky user would; each row says what must happen now.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/SafeFile.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;

// Serves as both user and group id in GiveToNobody. The setpriv prefix in the failing-save row
// spells the same number out in text, so the two must change together.
constexpr uid_t kNobody = 65534;

// Hands a file (or, with `link`, the link itself) to nobody; a case whose files stayed root's
// would test nothing, so a failure fails the case.
void GiveToNobody(const fs::path& path, bool link = false) {
    // chown follows a link to its target. For a planted link that would give away the secret file
    // and leave the link root's, so those rows pass `link` to get lchown.
    const int failed =
        link ? ::lchown(path.c_str(), kNobody, kNobody) : ::chown(path.c_str(), kNobody, kNobody);
    if (failed != 0) {
        ADD_FAILURE() << "cannot give " << path << " to nobody: " << std::strerror(errno);
    }
}

// A file that cannot be opened reads as an empty string, so a file that has gone missing fails the
// comparison with its expected text.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exit code stays -1 when the shell could not be started or did not exit normally. No row
// expects -1, so both count as failures.
struct Ran {
    int exitCode = -1;
    std::string output;
};

/// Runs a shell command line with the dummy SDL drivers; output holds both streams of all
/// its commands.
Ran RunCommand(const std::string& command) {
    Ran ran;
    // The brackets make the redirection cover the whole command line, including rows that join
    // several commands with ; or &.
    FILE* pipe = popen(
        ("export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; (" + command + ") 2>&1").c_str(),
        "r");
    if (pipe == nullptr) {
        return ran;
    }
    std::array<char, 512> buffer{};
    size_t got = 0;
    // Reads to the end of the stream before pclose. The end comes only once every process holding
    // the pipe has closed it, so a row that starts a background program must also stop it.
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        ran.output.append(buffer.data(), got);
    }
    const int status = pclose(pipe);
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// Keeps spaces and other shell characters in a path from being interpreted. The path itself must
// hold no single quote.
std::string Quote(const fs::path& path) {
    return "'" + path.string() + "'";
}

/// The names a copy kept at one of the next seconds would take, all taken already.
void TakeCopyNames(const fs::path& file) {
    // The names depend on the clock, so call this last before the game starts: the names cover
    // five seconds from now, at 100 names each, 500 files in all.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t < now + 5; ++t) {
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
        for (int n = 0; n < 100; ++n) {
            // The unnamed stream opens and closes at once, leaving an empty file. For n = 0 the
            // name ends in the bare time stamp, for n = 1 in the stamp and -1, and so on up to
            // -99.
            std::ofstream(file.string() + ".damaged-" + stamp +
                          (n == 0 ? "" : "-" + std::to_string(n)));
        }
    }
}

class FaultTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs going on at the same time out of each other's
        // files. Anything left under the same name is removed first.
        dir_ = fs::temp_directory_path() /
               ("faults-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(dir_, ec);
    }

    /// The game in a folder of its own: its configuration and data folders there too.
    std::string Game(const fs::path& folder, const std::string& arguments) const {
        // Uses env rather than a plain shell assignment because a row may put setpriv in front.
        // After setpriv, a bare XDG_CONFIG_HOME=... would be taken for the program to run.
        return "env XDG_CONFIG_HOME=" + Quote(folder / "config") +
               " XDG_DATA_HOME=" + Quote(folder / "data") + " '" BINGO_GAME_PROGRAM "' " +
               arguments;
    }

    fs::path dir_;
};

// Each row gets its own folder, prepares it, runs one command line and is judged on three things:
// the exit code, a piece of the output and the state of the folder. To add a row, append it to the
// table; the loop below needs no change.
TEST_F(FaultTableTest, NoCaseLosesACreditWritesWhereItShouldNotOrHangs) {
    const bool root = ::geteuid() == 0;
    struct Case {
        std::string what;
        // Set for rows that need files owned by somebody else, since giving a file away takes
        // root.
        bool needsRoot;
        /// Makes the files in the case's folder and gives the command line.
        std::function<std::string(const fs::path&)> setUp;
        // The status of the whole command line, so a row with several commands must pass on the
        // one it means to test.
        int exitCode;
        std::string message;
        /// What must hold of the folder afterwards.
        std::function<void(const fs::path&)> check;
    };
    // A complete file with a jackpot other than 0. Rows that want the balance refused or started
    // afresh write their own text instead.
    const std::string balance = "PCREDIT=50000\nPJACKPOT1=45000000\nPLASTDAILY=0\n";
    const std::string play = " --headless --frames 400 --press 10:menu.play,30:key:space";
    const auto prefs = [](const fs::path& f) { return " --preferences " + Quote(f / "p.txt"); };
    // Compares the whole text, so even a save that left the credit alone but changed another line
    // would show.
    const auto keeps = [balance](const fs::path& f) {
        EXPECT_EQ(Read(f / "p.txt"), balance) << "the balance was written over";
    };
    // The rows capture the locals above by reference, which holds because the table is used only
    // within this function.
    const std::vector<Case> cases = {
        {"a damaged file whose copy cannot be kept", false,
         [&](const fs::path& f) {
             // The readable balance comes first and the bad line last, so the check also shows
             // that the good lines were not saved back without the bad one.
             std::ofstream(f / "p.txt") << balance << "PLASTDAILY=x\n";
             TakeCopyNames(f / "p.txt");
             return Game(f, prefs(f) + play);
         },
         1, "holds lines that cannot be read, and no copy of it could be kept beside it; nothing",
         [&](const fs::path& f) { EXPECT_EQ(Read(f / "p.txt"), balance + "PLASTDAILY=x\n"); }},
        {"a balance beside a jackpot of 0, 00 or ' 0': kept aside, then a first start", false,
         [&](const fs::path& f) {
             // Joins two of the spellings in the title, the leading space and the double zero. The
             // next row takes the plain 0.
             std::ofstream(f / "p.txt") << "PCREDIT=50000\nPJACKPOT1= 00\n";
             return Game(f, prefs(f) + " --headless --frames 3");
         },
         0, "holds a balance but no jackpot, so the game starts afresh; the file as it was is kept",
         [&](const fs::path& f) {
             // Exactly one copy must exist, with the original bytes. p.txt itself is not compared,
             // as a fresh start may write it anew.
             int copies = 0;
             for (const auto& entry : fs::directory_iterator(f)) {
                 if (entry.path().filename().string().starts_with("p.txt.damaged-")) {
                     EXPECT_EQ(Read(entry.path()), "PCREDIT=50000\nPJACKPOT1= 00\n");
                     ++copies;
                 }
             }
             EXPECT_EQ(copies, 1);
         }},
        {"the same, its copy cannot be kept", false,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << "PCREDIT=50000\nPJACKPOT1=0\n";
             TakeCopyNames(f / "p.txt");
             return Game(f, prefs(f) + play);
         },
         1, "holds a balance but no jackpot, which starts the game afresh, and no copy",
         [&](const fs::path& f) { EXPECT_EQ(Read(f / "p.txt"), "PCREDIT=50000\nPJACKPOT1=0\n"); }},
        {"every save fails for the whole run", false,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << balance;
             // The lock file and the two folders are made beforehand because nothing can be
             // created in the folder once it is read-only. Otherwise the run could stop on one of
             // them before reaching the save this row is about.
             std::ofstream(f / "p.txt.lock");
             fs::create_directories(f / "config");
             fs::create_directories(f / "data");
             std::string as;
             if (::geteuid() == 0) {  // a read-only folder holds root back in nothing
                 // The iterator visits what lies inside the folder but not the folder itself,
                 // which is why that is given away separately below.
                 for (const auto& entry : fs::recursive_directory_iterator(f)) {
                     GiveToNobody(entry.path());
                 }
                 GiveToNobody(f);
                 as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
                 // A checkout inside a folder only root may enter keeps nobody from the game.
                 if (std::system((as + "test -x '" BINGO_GAME_PROGRAM "'").c_str()) != 0) {
                     // An empty command tells the loop to report the row as skipped. This returns
                     // before the folder is made read-only.
                     return std::string();
                 }
             }
             // Replaces the mode with read and enter for everyone, the owner included: the balance
             // can be read, but no file can be created or renamed in the folder.
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_exec);
             return as + Game(f, prefs(f) + play);
         },
         1, "the last save failed: could not save the preference file: cannot be written", keeps},
        {"the screenshot to a link another user planted in a sticky folder", true,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << balance;
             fs::create_directories(f / "shared");
             // Mode 1777, as on a shared temporary folder: everyone may add entries, but the
             // sticky bit limits who may remove or rename them.
             fs::permissions(f / "shared", fs::perms::all | fs::perms::sticky_bit);
             std::ofstream(f / "secret") << "root's own";
             fs::create_symlink(f / "secret", f / "shared" / "shot.png");
             GiveToNobody(f / "shared" / "shot.png", true);
             return Game(f, prefs(f) + " --headless --frames 3 --screenshot " +
                                Quote(f / "shared" / "shot.png"));
         },
         1, "it is a link owned by another user in a folder others can write; nothing was written",
         [&](const fs::path& f) { EXPECT_EQ(Read(f / "secret"), "root's own"); }},
        {"bingo-sim's CSV to such a link", true,
         [&](const fs::path& f) {
             fs::create_directories(f / "shared");
             fs::permissions(f / "shared", fs::perms::all | fs::perms::sticky_bit);
             std::ofstream(f / "secret") << "root's own";
             fs::create_symlink(f / "secret", f / "shared" / "rows.csv");
             GiveToNobody(f / "shared" / "rows.csv", true);
             return std::string("'" BINGO_SIM_PROGRAM "' --hands 1000 --quiet --csv ") +
                    Quote(f / "shared" / "rows.csv");
         },
         1, "it is a link owned by another user in a folder others can write",
         [&](const fs::path& f) { EXPECT_EQ(Read(f / "secret"), "root's own"); }},
        {"bingo-sim's CSV to a FIFO: refused at once, no hang", false,
         [&](const fs::path& f) {
             ::mkfifo((f / "rows.csv").c_str(), 0600);
             // Opening a FIFO to write normally waits for a reader, and none comes here. If the
             // program did wait, timeout would end it after 20 seconds with status 124 instead of
             // the expected 1.
             return std::string("timeout 20 '" BINGO_SIM_PROGRAM "' --hands 1000 --quiet --csv ") +
                    Quote(f / "rows.csv");
         },
         1, "it is not a regular file (a FIFO)", [](const fs::path&) {}},
        {"bingo-sim's CSV to /dev/full: refused before the run", false,
         [&](const fs::path&) {
             // /dev/full opens normally and fails only when written to, so a program that merely
             // tried the open would go on to play all 200 million hands first.
             return std::string("'" BINGO_SIM_PROGRAM "' --hands 200000000 --csv /dev/full");
         },
         1, "it is not a regular file (a device)", [](const fs::path&) {}},
        {"a damaged recall whose copy cannot be kept: left as it is", false,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << balance;
             // The recall's name comes from the preference file's, p.txt giving p-recall.txt.
             // Unlike a damaged balance, which ends the run with 1, a damaged recall lets the game
             // play on and exit with 0.
             std::ofstream(f / "p-recall.txt") << "hand time=oops\n";
             TakeCopyNames(f / "p-recall.txt");
             return Game(f, prefs(f) + " --headless --frames 400 --press 10:menu.play,30:extra");
         },
         0, "no copy of it could be kept, so it is left as it is and the recall is kept in memory",
         [&](const fs::path& f) { EXPECT_EQ(Read(f / "p-recall.txt"), "hand time=oops\n"); }},
        {"temporaries of killed runs beside the recall: cleared at start", false,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << balance;
             // Both endings have six characters, one of letters and one of digits, so the clearing
             // must not depend on either kind.
             for (const char* name : {"p-recall.txt.tmp-AbCdEf", "p-recall.txt.tmp-123456"}) {
                 std::ofstream(f / name) << "killed";
             }
             return Game(f, prefs(f) + " --headless --frames 3");
         },
         0, "",
         [](const fs::path& f) {
             EXPECT_FALSE(fs::exists(f / "p-recall.txt.tmp-AbCdEf"));
             EXPECT_FALSE(fs::exists(f / "p-recall.txt.tmp-123456"));
         }},
        {"the recall behind a link another user planted: not followed", true,
         [&](const fs::path& f) {
             fs::create_directories(f / "shared");
             fs::permissions(f / "shared", fs::perms::all | fs::perms::sticky_bit);
             // The preference file lies in the shared folder so that the recall beside it does
             // too. The prefs helper always names p.txt in the row's own folder, so the path is
             // written out below.
             std::ofstream(f / "shared" / "p.txt") << balance;
             std::ofstream(f / "secret") << "root's own";
             fs::create_symlink(f / "secret", f / "shared" / "p-recall.txt");
             GiveToNobody(f / "shared" / "p-recall.txt", true);
             return Game(f, " --preferences " + Quote(f / "shared" / "p.txt") + play);
         },
         0, "is a link owned by another user in a folder others can write; the recall is kept",
         [&](const fs::path& f) { EXPECT_EQ(Read(f / "secret"), "root's own"); }},
        {"the player's own link to another user's open file: the new recall is the player's", true,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << balance;
             // A valid heading keeps this from counting as a damaged recall. The link to it
             // belongs to the player and lies in the player's own folder, unlike the planted links
             // above.
             std::ofstream(f / "his.txt") << "# videobingo: the last hands played, oldest first\n";
             fs::permissions(f / "his.txt", fs::perms::all);
             GiveToNobody(f / "his.txt");
             fs::create_symlink(f / "his.txt", f / "p-recall.txt");
             return Game(
                 f, prefs(f) + " --headless --frames 600 --press 10:menu.play,30:extra,500:play");
         },
         0, "",
         [](const fs::path& f) {
             // The word struct is needed because a function named stat exists too.
             struct stat info {};
             ASSERT_EQ(::stat((f / "his.txt").c_str(), &info), 0);
             // Writing into the existing file would have kept its owner, nobody, and its mode,
             // 0777. The player's id and 0600 show that a new file took its place at the link's
             // target.
             EXPECT_EQ(info.st_uid, ::geteuid());
             EXPECT_EQ(info.st_mode & 07777, 0600u);
             EXPECT_NE(Read(f / "his.txt").find("hand time="), std::string::npos);
         }},
        {"a second name of the same file by a hard link: the same game", false,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << balance;
             fs::create_hard_link(f / "p.txt", f / "other.txt");
             // The first game plays (and so has replaced its file once it saved) while the
             // second starts on the file's other name.
             const std::string file = Quote(f / "p.txt");
             // The first game runs in the background while the loop polls the inode of p.txt, for
             // up to 600 waits of 0.05 seconds, about 30 seconds. Once a save has replaced the
             // file, p.txt and other.txt are no longer the same inode, yet the second game must
             // still be refused. Its status is stored before the kill, which would overwrite $?,
             // and the kill lets RunCommand reach the end of the output.
             return Game(f, prefs(f) +
                                " --headless --frames 1000000 --no-ads --press "
                                "10:menu.play,12:auto") +
                    " & ino=$(stat -c %i " + file + "); for i in $(seq 600); do [ \"$(stat -c %i " +
                    file + ")\" = \"$ino\" ] || break; sleep 0.05; done; " +
                    Game(f, " --preferences " + Quote(f / "other.txt") + " --headless --frames 3") +
                    "; code=$?; kill $!; exit $code";
         },
         1, "the game is already running with the preference file", [](const fs::path&) {}},
        {"a FIFO where the lock file goes", false,
         [&](const fs::path& f) {
             std::ofstream(f / "p.txt") << balance;
             ::mkfifo((f / "p.txt.lock").c_str(), 0600);
             return Game(f, prefs(f) + play);
         },
         1, ": the lock file is not a regular file; nothing was written", keeps},
        {"a configuration folder another user owns", true,
         [&](const fs::path& f) {
             // No --preferences is given, so the path in this settings file would decide where the
             // balance goes. If the game obeyed it, his-choice.txt could appear, which the check
             // rules out.
             fs::create_directories(f / "config" / "videobingo");
             std::ofstream(f / "config" / "videobingo" / "settings.txt")
                 << "preferences=" << (f / "his-choice.txt").string() << "\n";
             GiveToNobody(f / "config" / "videobingo");
             return Game(f, " --headless --frames 3");
         },
         1, "belongs to another user, who could choose what the game reads and where it writes",
         [](const fs::path& f) { EXPECT_FALSE(fs::exists(f / "his-choice.txt")); }},
    };
    int32_t tried = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Names the row in every failure below, including those raised inside its check.
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) {
            continue;  // another user's files can be made only by root
        }
        const fs::path folder = dir_ / ("case" + std::to_string(i));
        fs::create_directories(folder);
        const std::string command = c.setUp(folder);
        // Not counted as tried, and its check is not run.
        if (command.empty()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": cannot be set up on this machine\n";
            continue;
        }
        const Ran ran = RunCommand(command);
        // Gives the owner write access again after the read-only row, without which TearDown could
        // not empty the folder when not run as root.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        // These expectations do not stop the test, so one failing row still lets the later ones
        // run.
        EXPECT_EQ(ran.exitCode, c.exitCode) << ran.output;
        EXPECT_NE(ran.output.find(c.message), std::string::npos) << ran.output;
        c.check(folder);
        ++tried;
    }
    // Puts the count in the test report, where skipped rows can be noticed: of the 15 rows 5 need
    // root, so another user tries at most 10.
    RecordProperty("casesTried", tried);
}

}  // namespace
}  // namespace bingo
