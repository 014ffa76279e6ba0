// Choosing the file to replace, and replacing it without ever leaving a
// half-written program behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileReplace.h"

using namespace vt::updater;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

struct Scratch {
    fs::path dir;
    explicit Scratch(const char* base = "/tmp") {
        std::string tmpl = std::string(base) + "/vt_replace_XXXXXX";
        dir = mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(FileReplace, TargetChoice) {
    const std::string wanted = "vantorre_zare_linux_x86_64.AppImage";
    struct Case {
        const char* appimage;
        const char* exe;
        const char* target;
    } cases[] = {
        {"/opt/Vantorre.AppImage", "/usr/bin/vantorre", "/opt/Vantorre.AppImage"},
        {"", "/home/me/Vantorre-1.0.AppImage", "/home/me/Vantorre-1.0.AppImage"},
        {nullptr, "/usr/bin/vantorre", "vantorre_zare_linux_x86_64.AppImage"},
        {nullptr, "", "vantorre_zare_linux_x86_64.AppImage"},
    };
    for (const Case& c : cases) EXPECT_EQ(decideTarget(c.appimage, c.exe, wanted), c.target) << c.exe;
    EXPECT_EQ(downloadPathBeside("/opt/x.AppImage"), "/opt/x.AppImage.download");
}

TEST(FileReplace, RenameReplacesAndMakesExecutable) {
    Scratch s;
    writeFile(s.dir / "prog", "old");
    writeFile(s.dir / "prog.download", "new program");
    ASSERT_TRUE(installDownloaded(s.dir / "prog.download", s.dir / "prog"));
    EXPECT_EQ(readFile(s.dir / "prog"), "new program");
    EXPECT_FALSE(fs::exists(s.dir / "prog.download"));
    struct stat st {};
    ASSERT_EQ(stat((s.dir / "prog").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// A download on another file system cannot be renamed over the target: it is
// copied into a temporary file beside the target, which is renamed; the
// download is removed.
TEST(FileReplace, CrossFileSystemCopyPath) {
    Scratch other("/dev/shm");
    Scratch here;
    struct stat a {}, b {};
    if (other.dir.empty() || stat(other.dir.c_str(), &a) != 0 || stat(here.dir.c_str(), &b) != 0 ||
        a.st_dev == b.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    std::string payload(300 * 1024, 'x');  // more than one copy block
    writeFile(other.dir / "dl", payload);
    writeFile(here.dir / "prog", "old");
    ASSERT_TRUE(installDownloaded(other.dir / "dl", here.dir / "prog"));
    EXPECT_EQ(readFile(here.dir / "prog"), payload);
    EXPECT_FALSE(fs::exists(other.dir / "dl"));
    EXPECT_FALSE(fs::exists(here.dir / "prog.new"));
    struct stat st {};
    ASSERT_EQ(stat((here.dir / "prog").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// When neither the rename nor the copy can be done, the old program stays as
// it was and nothing is left behind.
TEST(FileReplace, FailedCopyLeavesTargetUntouched) {
    Scratch other("/dev/shm");
    Scratch here;
    struct stat a {}, b {};
    if (other.dir.empty() || stat(other.dir.c_str(), &a) != 0 || stat(here.dir.c_str(), &b) != 0 ||
        a.st_dev == b.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    writeFile(other.dir / "dl", "new");
    writeFile(here.dir / "prog", "old");
    fs::create_directory(here.dir / "prog.new");  // the copy's temporary file cannot be made
    EXPECT_FALSE(installDownloaded(other.dir / "dl", here.dir / "prog"));
    EXPECT_EQ(readFile(here.dir / "prog"), "old");
    EXPECT_FALSE(fs::exists(other.dir / "dl"));
    // A missing download fails too, without touching the target.
    EXPECT_FALSE(installDownloaded(here.dir / "absent", here.dir / "prog"));
    EXPECT_EQ(readFile(here.dir / "prog"), "old");
}

TEST(FileReplace, CopyFileErrors) {
    Scratch s;
    writeFile(s.dir / "a", "abc");
    EXPECT_TRUE(copyFile(s.dir / "a", s.dir / "b"));
    EXPECT_EQ(readFile(s.dir / "b"), "abc");
    EXPECT_FALSE(copyFile(s.dir / "missing", s.dir / "c"));
    EXPECT_FALSE(copyFile(s.dir / "a", s.dir / "nodir" / "c"));
    EXPECT_FALSE(fs::exists(s.dir / "c"));
}
