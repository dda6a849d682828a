/*
 * Checks that output reaches its target whole or not at all. OutputFile::Create refuses an
 * unsuitable target or opens a temporary beside it, Write fills that temporary, and Commit puts it
 * in the target's place; an object dropped without Commit leaves the target alone. ReplaceFile
 * gives the same result in one call, and RemoveStaleTemporaries clears what killed runs left. The
 * fixture gives each test a folder of its own, which Names lists to show that no temporary stays
 * behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/OutputFile.h"
#include "platform/SafeFile.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;

// An owner that is not root; the number need not belong to an account, as chown takes bare ids.
constexpr uid_t kNobody = 65534;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() /
               ("output-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder from an earlier run may still be here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "rows.csv").string();
    }
    void TearDown() override {
        // With an error code remove_all reports failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them with a list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static fs::perms Mode(const std::string& path) {
        // The mask keeps the nine read, write and execute bits (0777) and drops set-id and sticky
        // bits.
        return fs::status(path).permissions() & fs::perms::all;
    }

    fs::path dir_;
    std::string path_;
};

// Runs body in a child that can write at most limit bytes to any file, as on a full disk.
// Returns the child's exit status.
int WithFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    // The limit is set in a child because an unprivileged process cannot raise a hard limit again,
    // and the later tests must write freely. The child leaves through _exit, so it runs none of
    // the test program's own exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of a signal
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 stands for a child ended by a signal; it cannot be mistaken for an exit status, which is
    // 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(OutputFileTest, CompleteFileReplacesTheTargetOnlyAtCommit) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next line runs.
    std::ofstream(path_) << "old rows\n";
    // Mode 0640 differs from the 0600 a fresh file gets below, so a kept mode can be told from a
    // default one.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    std::optional<OutputFile> file = OutputFile::Create(path_, &error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->Write("new "));
    ASSERT_TRUE(file->Write("rows\n"));
    EXPECT_EQ(Read(path_), "old rows\n");  // nothing is cut short while it is written
    ASSERT_TRUE(file->Commit()) << file->Error();
    EXPECT_EQ(Read(path_), "new rows\n");
    // The player's own file keeps its mode; nothing is left beside it.
    EXPECT_EQ(Mode(path_), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), std::vector<std::string>{"rows.csv"});

    // A new file is the player's alone.
    const std::string fresh = (dir_ / "fresh.png").string();
    ASSERT_TRUE(ReplaceFile(fresh, "picture", &error)) << error;
    EXPECT_EQ(Mode(fresh), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(OutputFileTest, DroppedOrFailingMidwayLeavesTheTargetAsItWas) {
    std::ofstream(path_) << "old rows\n";
    {
        std::string error;
        std::optional<OutputFile> file = OutputFile::Create(path_, &error);
        ASSERT_TRUE(file) << error;
        // The block ends without a Commit, so the destructor has to discard these four bytes and
        // their temporary.
        ASSERT_TRUE(file->Write("half"));
    }
    EXPECT_EQ(Read(path_), "old rows\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"rows.csv"});

    // A full disk fails the write that does not fit, not a later step.
    const std::string path = path_;
    // The first 1000 bytes fit under 4096; 8000 more would make 9000, so the second write must
    // fail. Exit status 1, 2 or 3 tells which expectation broke.
    const int status = WithFileSizeLimit(4096, [&path] {
        std::string error;
        std::optional<OutputFile> file = OutputFile::Create(path, &error);
        if (!file || !file->Write(std::string(1000, 'a'))) {
            return 1;
        }
        if (file->Write(std::string(8000, 'b'))) {
            return 2;
        }
        // After a failed write Commit must refuse as well, or a cut-off file would replace the old
        // rows. The file object is destroyed when the lambda returns, before _exit, so its
        // clean-up still happens in the child.
        return file->Error() == std::strerror(EFBIG) && !file->Commit() ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(path_), "old rows\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"rows.csv"});
}

TEST_F(OutputFileTest, WhatIsNoRegularFileIsRefusedBeforeAnythingIsMade) {
    const std::string fifo = (dir_ / "fifo").string();
    // Opening a FIFO for writing normally waits for a reader, and there is none here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir_ / "folder").string();
    fs::create_directories(folder);
    const std::string readOnly = (dir_ / "locked").string();
    fs::create_directories(readOnly);
    // Read and execute without write: names inside can be looked up, but no file can be created.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {fifo, "is not a regular file (a FIFO)"},
        {folder, "is not a regular file (a folder)"},
        {"/dev/full", "is not a regular file (a device)"},
        {(dir_ / "missing" / "rows.csv").string(), "cannot be written in its folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(OutputFile::Create(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
    if (::geteuid() != 0) {  // root writes anywhere
        std::string error;
        EXPECT_FALSE(OutputFile::Create(readOnly + "/rows.csv", &error));
        EXPECT_NE(error.find("cannot be written in its folder"), std::string::npos) << error;
    }
    fs::permissions(readOnly, fs::perms::owner_all);
    // Neither the folder "missing" nor a temporary has appeared.
    EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "folder", "locked"}));
}

TEST_F(OutputFileTest, AnotherUsersLinkOrFileInASharedFolderLendsItNothing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link and a file to another user";
    }
    const fs::path shared = dir_ / "shared";
    fs::create_directories(shared);
    // Mode 1777, as on /tmp: everyone may create files, but the sticky bit keeps users from
    // removing or renaming those of others.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const std::string secret = (dir_ / "secret").string();
    std::ofstream(secret) << "root's own\n";
    const std::string planted = (shared / "rows.csv").string();
    fs::create_symlink(secret, planted);
    // lchown changes the owner of the link itself; chown would follow it and give away the secret
    // file.
    ASSERT_EQ(::lchown(planted.c_str(), kNobody, kNobody), 0);
    std::string error;
    EXPECT_FALSE(OutputFile::Create(planted, &error));
    EXPECT_NE(error.find("link owned by another user"), std::string::npos) << error;
    EXPECT_EQ(Read(secret), "root's own\n");

    // His file, open to all: what replaces it is root's, mode 0600.
    const std::string his = (dir_ / "his.csv").string();
    std::ofstream(his) << "his\n";
    // Mode 0777 would show up at once if it were carried over, as the mode of the player's own
    // file is in the first test.
    fs::permissions(his, fs::perms::all);
    ASSERT_EQ(::chown(his.c_str(), kNobody, kNobody), 0);
    ASSERT_TRUE(ReplaceFile(his, "ours\n", &error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(his.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    // The mask 07777 takes in the set-id and sticky bits too, so none of those may be set either.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST_F(OutputFileTest, OnlyTemporariesOfKilledRunsAreCleanedUp) {
    std::string error;
    // This object stays open during the clean-up, so its temporary is one that a running writer
    // still holds.
    std::optional<OutputFile> live = OutputFile::Create(path_, &error);
    ASSERT_TRUE(live) << error;
    // What a killed run leaves: a temporary that nobody holds any more.
    const std::string stale = path_ + ".tmp-AbC123";
    std::ofstream(stale) << "killed";
    // Seven characters follow ".tmp-" here and six in the stale name; this one must stay although
    // no process holds it.
    const std::string unrelated = path_ + ".tmp-notours";
    std::ofstream(unrelated) << "someone's";
    RemoveStaleTemporaries(path_);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(unrelated));
    // The two are the unrelated file and the live temporary; rows.csv itself does not exist until
    // Commit.
    EXPECT_EQ(Names().size(), 2u) << "the running writer's file went too";
    ASSERT_TRUE(live->Write("rows\n"));
    ASSERT_TRUE(live->Commit()) << live->Error();
    EXPECT_EQ(Read(path_), "rows\n");
}

}  // namespace
}  // namespace bingo
