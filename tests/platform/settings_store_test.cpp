// The settings file on disk: load, save, setters, failures and crash safety.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AtomicFile.h"
#include "Platform.h"
#include "ScratchDir.h"
#include "SettingsStore.h"

namespace {

// Reads the whole file byte for byte; a file that cannot be opened yields an empty string rather
// than failing the test here.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream is destroyed at the end of this statement, so the text is flushed and the
// file closed before any later read.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsStoreTest : public testing::Test {
protected:
    // Each test starts from default settings, with storage under its own scratch directory and no
    // window probe, so no test sees the values or file a previous test left.
    void SetUp() override {
        base_ = scratch_.path();
        setenv("XDG_DATA_HOME", base_.c_str(), 1);
        vt::resetSettings();
        vt::g_settingsWindowProbe = nullptr;
    }
    // Clearing the hook keeps a later test's saves from stopping before the rename.
    void TearDown() override { vt::g_atomicWriteBeforeRename = nullptr; }
    vt::test::ScratchDir scratch_{"settings_store"};
    std::string base_;
};

}  // namespace

// The scratch directory is fresh, so there is no settings file and loading must leave 30 fps and
// "pt" as they were.
TEST_F(SettingsStoreTest, MissingFileKeepsDefaults) {
    vt::loadSettings();
    EXPECT_EQ(vt::Platform::targetFps(), 30);
    EXPECT_EQ(vt::Platform::currentLanguage(), "pt");
}

// Each setter saves at once. The probe is installed before the last setter, so that save is the
// one that adds the 1280x720 window lines to the file.
TEST_F(SettingsStoreTest, SetterWritesAndLoadReadsBack) {
    vt::Platform::setAspectMode(2);
    vt::Platform::setLanguage("es");
    vt::g_settingsWindowProbe = [] { return vt::WindowState{true, false, 1280, 720}; };
    vt::Platform::setTargetFps(15);
    EXPECT_EQ(readFile(vt::settingsPath()),
              "[Video]\nbezel_mode=0\ntarget_fps=15\naspect_mode=2\nfullscreen=0\n"
              "window_w=1280\nwindow_h=720\n[Localization]\nlanguage=es\n");

    // Resetting first proves the loaded values come from the file and not from what is still in
    // memory.
    vt::resetSettings();
    vt::loadSettings();
    EXPECT_EQ(vt::Platform::aspectMode(), 2);
    EXPECT_EQ(vt::Platform::targetFps(), 15);
    EXPECT_EQ(vt::Platform::currentLanguage(), "es");
    int w, h;
    vt::Platform::savedWindowSize(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}

// The setter must still change the value in memory, and the plain file standing where the
// directory belongs must come through unchanged.
TEST_F(SettingsStoreTest, UnwritableStorageKeepsSettingsInMemory) {
    // The storage "directory" is a plain file: nothing can be created in it.
    std::string blocker = base_ + "/vantorre_zare";
    writeFile(blocker, "not a directory");
    vt::Platform::setBezelMode(2);
    EXPECT_EQ(vt::Platform::bezelMode(), 2);
    EXPECT_EQ(readFile(blocker), "not a directory");
}

// The save is interrupted in a forked child so that its exit cannot end the test process. The hook
// is set only in the child, so the parent's saves run normally.
TEST_F(SettingsStoreTest, CrashDuringSaveLeavesPreviousFileIntact) {
    vt::Platform::setLanguage("it");
    const std::string before = readFile(vt::settingsPath());
    ASSERT_NE(before.find("language=it"), std::string::npos);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Die between writing the new file and putting it in place.
        vt::g_atomicWriteBeforeRename = [](const std::string&) { _exit(7); };
        vt::Platform::setLanguage("en");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit status 7 can only come from the hook, which proves the child got as far as the moment
    // before the rename.
    ASSERT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(readFile(vt::settingsPath()), before);

    // The next save replaces the file whole.
    vt::Platform::setLanguage("en");
    // The save succeeds even after the interrupted attempt in the child.
    EXPECT_NE(readFile(vt::settingsPath()).find("language=en\n"), std::string::npos);
}
