/*
 * Drives the preference store against real files in a temporary folder and judges it by the bytes,
 * names, modes and log lines it leaves there. The fixture gives each test its own path and opens
 * the store. A store locks its file while it lives, so a test that opens the file again first lets
 * the earlier store go. Cases that need another user, a size limit or a sudden death use a forked
 * child, which reports by exit code, through a pipe or by the file it leaves.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/CapturedLog.h"
#include "platform/FilePreferenceStore.h"
#include "platform/PreferenceText.h"
#include "platform/SafeFile.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;  // the damaged file holds a NUL byte

// Serves as both user id and group id for the child that gives up root and for the owner of the
// foreign link.
constexpr uid_t kNobody = 65534;

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart, and the removal clears what a stopped
    // run with the same id left. The folder "sub" is not created, so a test that opens without
    // WriteRaw also covers a missing parent folder.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("prefs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        path_ = (dir_ / "sub" / "preferences.txt").string();
    }
    void TearDown() override {
        // The error_code overloads do not throw, which matters because some tests never create
        // path_. The mode is restored first in case a test stopped while the file was still closed
        // to its owner.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    void WriteRaw(const std::string& bytes) {
        fs::create_directories(fs::path(path_).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test opens the store.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string ReadRaw(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string ReadRaw() const { return ReadRaw(path_); }

    // Reports a failed open but cannot stop the test, since gtest's ASSERT macros need a function
    // returning void. Callers must therefore check the result for null before they use it.
    std::unique_ptr<FilePreferenceStore> OpenOk(const std::string& path) {
        FilePreferenceStore::Opened opened = FilePreferenceStore::Open(path, log_);
        EXPECT_NE(opened.store, nullptr) << opened.error;
        return std::move(opened.store);
    }
    std::unique_ptr<FilePreferenceStore> OpenOk() { return OpenOk(path_); }

    std::vector<std::string> FilesBeside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives names in no fixed order, so they are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    std::string path_;
    CapturedLog log_;
};

TEST_F(FilePreferenceStoreTest, MissingFileGivesDefaultsAndFirstWriteCreatesTheFile) {
    {
        auto store = OpenOk();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("PCREDIT", 10000), 10000);
        // A missing file is a normal first start, so it must not be logged as a problem.
        EXPECT_TRUE(log_.Lines().empty());

        store->SetInt("PCREDIT", -42);
        // The bit pattern 0x80000000 is the lowest int32_t, -2147483648. It shows that the sign
        // and the full width survive the way through text and back.
        store->SetInt("PJACKPOT1", static_cast<int32_t>(0x80000000u));
        EXPECT_EQ(ReadRaw(), "PCREDIT=-42\nPJACKPOT1=-2147483648\n");
        EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // Only the file and its lock: no temporary is left behind.
        EXPECT_EQ(FilesBeside(),
                  (std::vector<std::string>{"preferences.txt", "preferences.txt.lock"}));
    }
    // Works only because the block above has ended: its store is gone, and the lock with it.
    auto reopened = OpenOk();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("PCREDIT", 0), -42);
    EXPECT_EQ(static_cast<uint32_t>(reopened->GetInt("PJACKPOT1", 0)), 0x80000000u);
}

TEST_F(FilePreferenceStoreTest, OneChangeOfSeveralKeysIsOneFile) {
    auto store = OpenOk();
    ASSERT_NE(store, nullptr);
    const std::array<PreferenceEntry, 3> keys = {
        {{"PCREDIT", 7}, {"PLASTDAILY", 8}, {"PJACKPOT1", 9}}};
    store->SetInts(keys);
    // PJACKPOT1 comes before PLASTDAILY although it was passed after it, so the order in the file
    // does not depend on the caller's order.
    EXPECT_EQ(ReadRaw(), "PCREDIT=7\nPJACKPOT1=9\nPLASTDAILY=8\n");  // today's key order

    // Nothing changed: the file is not replaced (its inode stays).
    struct stat before {};
    ::stat(path_.c_str(), &before);
    store->SetInts(keys);
    struct stat after {};
    ::stat(path_.c_str(), &after);
    // A new file put in place of one that still exists has another inode number, so equal numbers
    // show that no replacement took place.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(FilePreferenceStoreTest, DamagedLinesTakeDefaultsAndTheFileIsKeptBeforeAnySave) {
    // The s suffix applies to the whole joined literal and keeps its full length. As a plain C
    // string it would end at the NUL byte in the BIN line, and the later cases would be lost.
    const std::string damaged =
        "PCREDIT=1234\n"
        "garbage without equals\n"
        "PJACKPOT1=99999999999\n"  // beyond 32 bits
        "PLASTDAILY=12x\n"         // trailing junk
        "DUP=1\nDUP=2\n"           // the last one wins
        "BIN=\x01\xff\x00\x7f\n"   // binary bytes
        "=5\n"                     // no key
        "OK=-7\r\n"                // Windows line end
        "LATE=3\nLATE=x\n"         // a damaged later line beats an earlier good one
        "TRUNC=8"s;                // no final line break
    WriteRaw(damaged);
    {
        auto store = OpenOk();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("PCREDIT", 0), 1234);
        EXPECT_EQ(store->GetInt("PJACKPOT1", 5), 5);
        EXPECT_EQ(store->GetInt("PLASTDAILY", 6), 6);
        EXPECT_EQ(store->GetInt("DUP", 0), 2);
        EXPECT_EQ(store->GetInt("BIN", 9), 9);
        EXPECT_EQ(store->GetInt("OK", 0), -7);
        EXPECT_EQ(store->GetInt("LATE", 4), 4);
        EXPECT_EQ(store->GetInt("TRUNC", 0), 8);
        // The six are the line without an equals sign, PJACKPOT1, PLASTDAILY, BIN, the line
        // without a key and LATE=x. The repeated DUP, the Windows line end and the missing last
        // line break count as readable.
        EXPECT_EQ(log_.WithPrefix("prefs: " + path_ + " line").size(), 6u);

        // The old bytes are kept beside the file, named with the time, before any save.
        const std::string copy = store->DamagedCopy();
        const std::string prefix = path_ + ".damaged-";
        // rfind with start position 0 can match only at the very beginning, so this is a "starts
        // with" test.
        ASSERT_EQ(copy.rfind(prefix, 0), 0u) << copy;
        // Eight digits for the date, one hyphen and six digits for the time make 15.
        EXPECT_EQ(copy.size(), prefix.size() + 15);  // YYYYMMDD-HHMMSS
        EXPECT_EQ(ReadRaw(copy), damaged);
        EXPECT_EQ(log_.WithPrefix("prefs: kept a copy of the damaged").size(), 1u);

        // Saving rewrites the file cleanly, keeping the readable keys; the copy stays.
        store->SetInt("PCREDIT", 1);
        EXPECT_EQ(ReadRaw(copy), damaged);
    }
    auto reopened = OpenOk();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("PCREDIT", 0), 1);
    EXPECT_EQ(reopened->GetInt("OK", 0), -7);
    EXPECT_EQ(reopened->GetInt("PJACKPOT1", 5), 5);
    // The save above left only readable lines, so this open finds no damage and makes no second
    // copy.
    EXPECT_TRUE(reopened->DamagedCopy().empty());
}

// An equals sign separates key from value and a line break ends an entry, so such keys could not
// be read back as written. Each refusal is logged once, changes no value and causes no save, which
// is why the file still does not exist.
TEST_F(FilePreferenceStoreTest, KeysThatWouldBreakTheFileAreRefused) {
    auto store = OpenOk();
    ASSERT_NE(store, nullptr);
    store->SetInt("A=B", 1);
    store->SetInt("line\nbreak", 2);
    EXPECT_EQ(store->GetInt("A=B", 0), 0);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(log_.Lines().size(), 2u);
}

TEST_F(FilePreferenceStoreTest, OneRunPerFile) {
    auto first = OpenOk();
    ASSERT_NE(first, nullptr);
    const FilePreferenceStore::Opened second = FilePreferenceStore::Open(path_, log_);
    EXPECT_EQ(second.store, nullptr);
    EXPECT_EQ(second.error, "the game is already running with the preference file " + path_);
    // The lock belongs to the store object, not to the process: the second open fails within the
    // same process and succeeds as soon as the first store is destroyed.
    first.reset();
    EXPECT_NE(OpenOk(), nullptr);
}

TEST_F(FilePreferenceStoreTest, TemporariesOfKilledRunsAreRemovedAtOpen) {
    WriteRaw("PCREDIT=5\n");
    const fs::path folder = fs::path(path_).parent_path();
    // The first two names must go. The third starts the same way but its ending has another form
    // than a1B2c3, and the fourth belongs to another file, so both must stay.
    for (const char* name : {"preferences.txt.tmp", "preferences.txt.tmp-a1B2c3",
                             "preferences.txt.tmp-not-ours", "other.txt.tmp-a1B2c3"}) {
        std::ofstream(folder / name) << "PCREDIT=1\n";
    }
    auto store = OpenOk();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(FilesBeside(),
              (std::vector<std::string>{"other.txt.tmp-a1B2c3", "preferences.txt",
                                        "preferences.txt.lock", "preferences.txt.tmp-not-ours"}));
    // The temporaries held 1, so reading 5 shows that the real file counts and a leftover is not
    // taken over.
    EXPECT_EQ(store->GetInt("PCREDIT", 0), 5);
}

TEST_F(FilePreferenceStoreTest, LinkOfThePlayerIsFollowedAndStays) {
    WriteRaw("PCREDIT=50000\n");
    const std::string link = (dir_ / "link.txt").string();
    // The target is relative to the folder of the link, dir_, and so leads to path_.
    fs::create_symlink(fs::path("sub") / "preferences.txt", link);
    {
        auto store = OpenOk(link);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("PCREDIT", 0), 50000);
        store->SetInt("PCREDIT", 49999);
        // The same file by its real name is locked too.
        EXPECT_EQ(FilePreferenceStore::Open(path_, log_).store, nullptr);
    }
    // Renaming a new file onto the link's own name would have turned it into a regular file and
    // left the target at 50000. The save must replace the target instead.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadRaw(), "PCREDIT=49999\n");
}

/// Runs body in a child process as another user when this test runs as root, so that file
/// permissions apply; returns the child's exit code (body's result: 0 for success).
int AsAnotherUser(const std::function<int()>& body) {
    // Without root the file mode already binds this process, so no child is needed.
    if (::geteuid() != 0) {
        return body();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. A child that cannot drop root exits with 99, so that a body run as root does not
        // pass for a result.
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped ? body() : 99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 98 stands for a child that was ended by a signal, so bodies should return small codes below
    // it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(FilePreferenceStoreTest, UnreadableFileStopsWithoutWriting) {
    WriteRaw("PCREDIT=50000\nPJACKPOT1=40000000\n");
    // Both folders are opened to everybody, so the mode of the file itself is the only thing that
    // can stop the other user.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(fs::path(path_).parent_path(), fs::perms::all);
    fs::permissions(path_, fs::perms::none);
    const std::string path = path_;
    // The body may run in a child, where a failed EXPECT would not reach this process, so the
    // outcome travels as a return value.
    const int result = AsAnotherUser([&path] {
        NullLog quiet;
        const FilePreferenceStore::Opened opened = FilePreferenceStore::Open(path, quiet);
        const bool refused =
            opened.store == nullptr &&
            opened.error == "the preference file " + path + " cannot be read: Permission denied";
        return refused ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    // Without root this process could not read the file back while its mode is none.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadRaw(), "PCREDIT=50000\nPJACKPOT1=40000000\n");
}

TEST_F(FilePreferenceStoreTest, WhatIsNoRegularFileOfOursIsRefusedAndLeftAlone) {
    fs::create_directories(dir_);
    const std::string fifo = (dir_ / "fifo").string();
    // A plain blocking open of a FIFO for reading waits for a writer. None ever comes here, so a
    // store that did that would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir_ / "folder").string();
    fs::create_directories(folder);
    const std::string socket = (dir_ / "socket").string();
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string large = (dir_ / "large.txt").string();
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(large) << std::string(FilePreferenceStore::maxBytes + 1, '#');
    const std::string blocked = (dir_ / "file" / "preferences.txt").string();
    std::ofstream(dir_ / "file") << "a file where the folder should be";

    struct Case {
        std::string path;
        std::string reason;
    };
    // The two devices fail differently if treated as files: /dev/zero never ends, and /dev/null
    // looks like an empty file that a save could replace. In the last case a regular file stands
    // in the path where a folder is needed.
    const Case cases[] = {
        {fifo, "is not a regular file (a FIFO)"},
        {folder, "is not a regular file (a folder)"},
        {socket, "is not a regular file (a socket)"},
        {"/dev/zero", "is not a regular file (a device)"},
        {"/dev/null", "is not a regular file (a device)"},
        {large, "is larger than 1 MiB"},
        {blocked, "cannot be read: Not a directory"},
    };
    for (const Case& c : cases) {
        const FilePreferenceStore::Opened opened = FilePreferenceStore::Open(c.path, log_);
        EXPECT_EQ(opened.store, nullptr) << c.path;
        EXPECT_EQ(opened.error, "the preference file " + c.path + " " + c.reason);
    }
    ::close(sock);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(fs::file_size(large), FilePreferenceStore::maxBytes + 1);
    // The refusal must come before the lock file is made, or a wrong path would leave litter
    // beside it.
    EXPECT_FALSE(fs::exists(fifo + ".lock"));
}

TEST_F(FilePreferenceStoreTest, LinkPlantedByAnotherUserInASharedFolderIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    const fs::path shared = dir_ / "shared";
    fs::create_directories(shared);
    // Everyone may write here and the sticky bit is set, as is usual for /tmp.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const std::string precious = (dir_ / "precious.txt").string();
    std::ofstream(precious) << "root's own\n";
    const std::string link = (shared / "preferences.txt").string();
    fs::create_symlink(precious, link);
    // lchown changes the owner of the link itself; chown would follow it and give away
    // precious.txt.
    ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);

    const FilePreferenceStore::Opened opened = FilePreferenceStore::Open(link, log_);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_EQ(opened.error, "the preference file " + link +
                                " is a link owned by another user in a folder others can write");
    EXPECT_EQ(ReadRaw(precious), "root's own\n");

    // The same link in a folder only its owner's peers can write is the player's own choice.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    // The link still belongs to the other user. Only the folder's mode has changed, to 0744, so
    // the refusal depends on owner and folder together.
    EXPECT_NE(FilePreferenceStore::Open(link, log_).store, nullptr);
}

/// A child that saves three keys as one change, over and over, each time all three equal
/// and one more than before, writing a byte to tell after each save, until it is killed.
[[noreturn]] void SaveForever(const std::string& path, int tell) {
    NullLog quiet;
    FilePreferenceStore::Opened opened = FilePreferenceStore::Open(path, quiet);
    if (opened.store == nullptr) {
        ::_exit(3);
    }
    // Counting goes on from the stored value, so the numbers keep rising from one killed child to
    // the next.
    for (int32_t n = opened.store->GetInt("PCREDIT", 0) + 1;; ++n) {
        const std::array<PreferenceEntry, 3> keys = {
            {{"PCREDIT", n}, {"PLASTDAILY", n}, {"PJACKPOT1", n}}};
        opened.store->SetInts(keys);
        const char saved = 's';
        // The byte is sent only after SetInts has returned, so whoever reads it knows that at
        // least one save of this child is complete.
        [[maybe_unused]] const ssize_t told = ::write(tell, &saved, 1);
    }
}

// A save that fails is told, and the next change tries again even when it changes no value.
TEST_F(FilePreferenceStoreTest, AFailedSaveIsToldAndTriedAgainAtTheNextChange) {
    const std::string path = path_;
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and end with it. Exit codes 10, 11 and 12 tell which step failed.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead, as on a full disk
        CapturedLog log;
        FilePreferenceStore::Opened opened = FilePreferenceStore::Open(path, log);
        if (opened.store == nullptr) {
            ::_exit(10);
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // "PCREDIT=50000" alone is 13 bytes, so 8 are too few for any full save. Only the soft
        // limit is lowered, which lets the child raise it again without special rights.
        limit.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::array<PreferenceEntry, 2> keys = {{{"PCREDIT", 50000}, {"PJACKPOT1", 45000000}}};
        opened.store->SetInts(keys);
        if (opened.store->SaveError() != std::strerror(EFBIG)) {
            ::_exit(11);
        }
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        opened.store->SetInts(keys);  // the same values: saved now all the same
        ::_exit(opened.store->SaveError().empty() ? 0 : 12);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadRaw(), "PCREDIT=50000\nPJACKPOT1=45000000\n");
}

// Kill -9 at every moment of a save: whatever is left holds the old or the new keys, whole.
TEST_F(FilePreferenceStoreTest, KilledAtAnyMomentTheFileHoldsOldOrNewKeysTogether) {
    fs::create_directories(fs::path(path_).parent_path());
    // The fixed seed repeats the same pauses in each run, though the scheduler still varies where
    // a kill lands.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> pause(0, 800);
    int32_t last = 0;
    constexpr int kKills = 300;
    for (int kill = 0; kill < kKills; ++kill) {
        int tell[2];
        ASSERT_EQ(::pipe(tell), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(tell[0]);
            // Does not return, so the child cannot run on into the parent's part of the loop.
            SaveForever(path_, tell[1]);
        }
        ::close(tell[1]);
        // Once the child is saving, a random pause puts the kill anywhere in a save.
        char saved = 0;
        // The parent has closed its own writing end, so if the child dies before a save, read
        // returns 0 here and does not wait forever.
        ASSERT_EQ(::read(tell[0], &saved, 1), 1) << "the child never saved";
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        // Waiting also makes sure the killed process is gone before the file is read and the next
        // child opens it.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(tell[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself at kill " << kill;

        // Reads the file directly, since opening a store would clean up leftovers and could log or
        // copy damage before it is seen here.
        const FileRead file = ReadRegularFile(path_, FilePreferenceStore::maxBytes);
        ASSERT_EQ(file.status, FileRead::Status::READ) << file.error;
        const PreferenceText text = ParsePreferenceText(file.text);
        ASSERT_TRUE(text.damagedLines.empty()) << "kill " << kill << ":\n" << file.text;
        ASSERT_EQ(text.values.size(), 3u) << file.text;
        const int32_t credit = text.values.at("PCREDIT");
        ASSERT_EQ(text.values.at("PLASTDAILY"), credit) << file.text;
        ASSERT_EQ(text.values.at("PJACKPOT1"), credit) << file.text;
        // If last is 41, the next child starts with 42 and sends its byte only once 42 is saved,
        // so the file must hold 42 or more after the kill.
        ASSERT_GT(credit, last) << "a save was lost or an older one came back at kill " << kill;
        last = credit;
    }
    // The next run cleans up what the killed ones left.
    EXPECT_NE(OpenOk(), nullptr);
    EXPECT_EQ(FilesBeside(), (std::vector<std::string>{"preferences.txt", "preferences.txt.lock"}));
}

}  // namespace
}  // namespace bingo
