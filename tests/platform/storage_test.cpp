// Storage and record-store directories from the environment.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "Platform.h"
#include "ScratchDir.h"

namespace {

bool isDir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Sets XDG_DATA_HOME and HOME for one test and restores them after.
class EnvGuard {
public:
    EnvGuard() : xdg_(save("XDG_DATA_HOME")), home_(save("HOME")) {}
    ~EnvGuard() {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }

private:
    static std::pair<bool, std::string> save(const char* n) {
        const char* v = getenv(n);
        return {v != nullptr, v ? v : ""};
    }
    static void restore(const char* n, const std::pair<bool, std::string>& v) {
        if (v.first) setenv(n, v.second.c_str(), 1);
        else unsetenv(n);
    }
    std::pair<bool, std::string> xdg_, home_;
};

}  // namespace

TEST(StorageDir, ChosenFromEnvironment) {
    EnvGuard guard;
    vt::test::ScratchDir scratch("storage_env");
    const std::string& base = scratch.path();

    setenv("XDG_DATA_HOME", base.c_str(), 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(vt::Platform::getStorageDir(), base + "/vantorre_zare");
    EXPECT_TRUE(isDir(base + "/vantorre_zare"));

    setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
    EXPECT_EQ(vt::Platform::getStorageDir(), "/home/u/.local/share/vantorre_zare");

    // The last resort is a fixed directory; it is removed again when this
    // test made it.
    const bool hadTmpDir = isDir("/tmp/vantorre_zare");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "", 1);
    EXPECT_EQ(vt::Platform::getStorageDir(), "/tmp/vantorre_zare");
    if (!hadTmpDir) rmdir("/tmp/vantorre_zare");
}

TEST(StorageDir, RmsDirIsCreatedWithParents) {
    EnvGuard guard;
    vt::test::ScratchDir scratch("storage_rms");
    std::string base = scratch / "deeper";
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    // The storage directory is made one level only, so its parent is missing;
    // the record-store directory is made with all its parents.
    std::string rms = vt::Platform::getRmsDir(nullptr);
    EXPECT_EQ(rms, base + "/vantorre_zare/rms");
    EXPECT_TRUE(isDir(rms));
}
