// Record-store files on disk: reading, atomic replacement, crash safety, removal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "RmsFile.h"
#include "ScratchDir.h"

using Records = std::vector<vt::RmsRecord>;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

class RmsFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.path();
        path_ = vt::rmsFilePath(dir_, "save0");
    }
    void TearDown() override { vt::g_atomicWriteBeforeRename = nullptr; }
    vt::test::ScratchDir scratch_{"rms_file"};
    std::string dir_, path_;
};

}  // namespace

TEST_F(RmsFileTest, MissingFileCannotBeRead) {
    Records out(1);
    EXPECT_EQ(vt::readRmsFile(path_, out), vt::RmsRead::Missing);
    EXPECT_EQ(out.size(), 1u);
    vt::removeRmsFile(path_);  // removing a missing file is not an error
}

// Only "no such file" is a missing store; a file that is there but cannot
// be read, or fails part-way, is never taken for an empty or shorter one.
TEST_F(RmsFileTest, UnreadableFileIsNotMissing) {
    // Reading /proc/self/mem from offset 0 fails with EIO after a good open.
    ASSERT_EQ(symlink("/proc/self/mem", (dir_ + "/io.rms").c_str()), 0);
    ASSERT_EQ(mkdir((dir_ + "/dir.rms").c_str(), 0777), 0);
    ASSERT_EQ(mkfifo((dir_ + "/fifo.rms").c_str(), 0666), 0);
    std::vector<std::string> names = {"io", "dir", "fifo"};
    if (geteuid() != 0) {  // permissions do not stop root
        ASSERT_TRUE(vt::writeRmsFile(dir_ + "/locked.rms", Records{{1}}));
        ASSERT_EQ(chmod((dir_ + "/locked.rms").c_str(), 0), 0);
        names.push_back("locked");
    }
    for (const std::string& name : names) {
        Records out(1);
        std::string error;
        EXPECT_EQ(vt::readRmsFile(vt::rmsFilePath(dir_, name), out, &error), vt::RmsRead::Failed) << name;
        EXPECT_EQ(out.size(), 1u) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST_F(RmsFileTest, WriteThenReadBack) {
    const Records recs = {{0x61, 0x62, 0x63}, {}};
    ASSERT_TRUE(vt::writeRmsFile(path_, recs));
    EXPECT_EQ(readFile(path_), std::string("\x02\0\0\0\x03\0\0\0abc\0\0\0\0", 15));
    Records back;
    ASSERT_EQ(vt::readRmsFile(path_, back), vt::RmsRead::Ok);
    EXPECT_EQ(back, recs);
    // Nothing else is left in the directory: no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);

    vt::removeRmsFile(path_);
    EXPECT_FALSE(exists(path_));
}

TEST_F(RmsFileTest, LargeFileReadAcrossChunks) {
    Records recs = {vt::RmsRecord(200000, 0x11), {1, 2}, vt::RmsRecord(70000, 0x22)};
    ASSERT_TRUE(vt::writeRmsFile(path_, recs));
    Records back;
    ASSERT_EQ(vt::readRmsFile(path_, back), vt::RmsRead::Ok);
    EXPECT_EQ(back, recs);
}

TEST_F(RmsFileTest, UnwritableDirectoryLeavesNoFile) {
    const std::string missing = vt::rmsFilePath(dir_ + "/no_such_dir", "save0");
    EXPECT_FALSE(vt::writeRmsFile(missing, Records{{1}}));
    EXPECT_FALSE(exists(missing));
}

TEST_F(RmsFileTest, CrashBeforeRenameLeavesPreviousFileWhole) {
    ASSERT_TRUE(vt::writeRmsFile(path_, Records{{1, 2, 3}}));
    const std::string before = readFile(path_);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Die after the new contents are on disk but before they replace the file.
        vt::g_atomicWriteBeforeRename = [](const std::string&) { _exit(7); };
        vt::writeRmsFile(path_, Records{vt::RmsRecord(5000, 0xEE), {4}});
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(readFile(path_), before);

    // The next write replaces the file whole, stray temporary file or not.
    ASSERT_TRUE(vt::writeRmsFile(path_, Records{{4}}));
    Records back;
    ASSERT_EQ(vt::readRmsFile(path_, back), vt::RmsRead::Ok);
    EXPECT_EQ(back, (Records{{4}}));
}
