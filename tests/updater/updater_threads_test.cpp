// The check and download threads beside a main loop that reads and draws the
// shared state every frame (run under ThreadSanitizer by scripts/tsan-threads).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FakeRelease.h"
#include "MainLoopStandIn.h"
#include "Platform.h"
#include "Updater.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Discards notices; this test judges only the shared state and the frame count.
void quiet(const std::string&) {}

}  // namespace

TEST(UpdaterThreads, CheckAndDownloadBesideMainLoop) {
    std::string tmpl = "/tmp/vt_updater_threads_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    unsetenv("APPIMAGE");
    // A 200000-byte payload sent slowly keeps the download running across many frames.
    std::ofstream(dir / "payload") << std::string(200000, 'x');
    {
        // The one-second check delay and slow one-second download hold Checking and Downloading
        // long enough for frames 0 and 3 to overlap the check.
        test::FakeRelease fake(dir.string(), {"--check-delay", "1", "--download", "slow", "--slow-seconds", "1",
                                              "--payload", (dir / "payload").string()});
        ASSERT_TRUE(fake.ok());
        // The release address is placed in the environment before init and the first check.
        setenv("VT_TEST_RELEASE_URL", fake.url().c_str(), 1);
        Updater::setNoticeSink(quiet);
        Updater::init();

        test::MainLoopStandIn loop(1280, 720);
        ASSERT_TRUE(loop.ok());
        bool confirmed = false, hidden = false;
        // The callback returns false to end the loop once the download ends, installed or failed;
        // the two flags make confirming and hiding happen once each.
        test::FrameStats stats = loop.run(20000, [&](int frame) {
            if (frame == 0 || frame == 3) Updater::checkAsync(true);  // the second one finds it running
            int state = Updater::getState();
            if (state == UpdateAvailable && !confirmed) {
                confirmed = true;
                Updater::handleInput(53);
            } else if (state == Downloading && !hidden) {
                hidden = true;
                Updater::handleInput(27);  // hide, then show again while it runs
                Updater::showPrompt();
            }
            (void)Updater::getStatusMessage();
            (void)Updater::getDownloadProgress();
            return state != Installed && state != DownloadFailed;
        });
        EXPECT_EQ(Updater::getState(), Installed) << Updater::getStatusMessage();
        EXPECT_TRUE(hidden);
        EXPECT_GT(stats.frames, 30);
        // Workers are joined before shutdown, and the block then ends so the fake server goes away
        // before its directory is removed.
        EXPECT_TRUE(Updater::waitForWorkers(10000));
        Updater::dismissPrompt();
        Updater::shutdown();
    }
    fs::current_path(oldCwd);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
