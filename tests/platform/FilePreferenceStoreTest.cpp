#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/CapturedLog.h"
#include "platform/FilePreferenceStore.h"

namespace bingo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;  // the damaged file holds a NUL byte

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        path_ = (dir_ / "sub" / "preferences.txt").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteRaw(const std::string& bytes) {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string ReadRaw() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    std::string path_;
    CapturedLog log_;
};

TEST_F(FilePreferenceStoreTest, MissingFileGivesDefaultsAndFirstWriteCreatesFolder) {
    FilePreferenceStore store(path_, log_);
    EXPECT_EQ(store.GetInt("PCREDIT", 10000), 10000);
    EXPECT_TRUE(log_.Lines().empty());

    store.SetInt("PCREDIT", -42);
    store.SetInt("PJACKPOT1", static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(ReadRaw(), "PCREDIT=-42\nPJACKPOT1=-2147483648\n");
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));

    FilePreferenceStore reopened(path_, log_);
    EXPECT_EQ(reopened.GetInt("PCREDIT", 0), -42);
    EXPECT_EQ(static_cast<uint32_t>(reopened.GetInt("PJACKPOT1", 0)), 0x80000000u);
}

TEST_F(FilePreferenceStoreTest, DamagedLinesTakeDefaultsAndSpareTheOtherKeys) {
    WriteRaw(
        "PCREDIT=1234\n"
        "garbage without equals\n"
        "PJACKPOT1=99999999999\n"  // beyond 32 bits
        "PLASTDAILY=12x\n"         // trailing junk
        "DUP=1\nDUP=2\n"           // the last one wins
        "BIN=\x01\xff\x00\x7f\n"   // binary bytes
        "=5\n"                     // no key
        "OK=-7\r\n"                // Windows line end
        "TRUNC=8"s);               // no final line break
    FilePreferenceStore store(path_, log_);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 1234);
    EXPECT_EQ(store.GetInt("PJACKPOT1", 5), 5);
    EXPECT_EQ(store.GetInt("PLASTDAILY", 6), 6);
    EXPECT_EQ(store.GetInt("DUP", 0), 2);
    EXPECT_EQ(store.GetInt("BIN", 9), 9);
    EXPECT_EQ(store.GetInt("OK", 0), -7);
    EXPECT_EQ(store.GetInt("TRUNC", 0), 8);
    EXPECT_EQ(log_.WithPrefix("prefs:").size(), 5u);  // one line per unreadable line

    // Saving rewrites the file cleanly, keeping the readable keys.
    store.SetInt("PCREDIT", 1);
    FilePreferenceStore reopened(path_, log_);
    EXPECT_EQ(reopened.GetInt("PCREDIT", 0), 1);
    EXPECT_EQ(reopened.GetInt("OK", 0), -7);
    EXPECT_EQ(reopened.GetInt("PJACKPOT1", 5), 5);
}

TEST_F(FilePreferenceStoreTest, KeysThatWouldBreakTheFileAreRefused) {
    FilePreferenceStore store(path_, log_);
    store.SetInt("A=B", 1);
    store.SetInt("line\nbreak", 2);
    EXPECT_EQ(store.GetInt("A=B", 0), 0);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(log_.Lines().size(), 2u);
}

TEST_F(FilePreferenceStoreTest, UnwritableFolderIsLoggedNotFatal) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "sub") << "a file where the folder should be";
    FilePreferenceStore store(path_, log_);
    store.SetInt("PCREDIT", 5);
    EXPECT_EQ(store.GetInt("PCREDIT", 0), 5);  // kept in memory for this run
    EXPECT_EQ(log_.WithPrefix("prefs: could not save").size(), 1u);
}

}  // namespace
}  // namespace bingo
