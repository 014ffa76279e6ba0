// The main thread's frames while the release check stalls: the fake release
// server holds its reply for 5 s (VT_BENCH_STALL_SECONDS overrides), and a
// stand-in of the main loop asks for the check, routes keys and draws the
// prompt at 30 fps meanwhile, then through a slow download. Prints the
// longest frame of each phase against the 33.3 ms frame period.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FakeRelease.h"
#include "MainLoopStandIn.h"
#include "Updater.h"

using namespace vt;
namespace fs = std::filesystem;

int main() {
    const char* stallEnv = std::getenv("VT_BENCH_STALL_SECONDS");
    const std::string stall = stallEnv && *stallEnv ? stallEnv : "5";
    std::string tmpl = "/tmp/vt_bench_updater_XXXXXX";
    if (!mkdtemp(tmpl.data())) return 1;
    const fs::path dir = tmpl;
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // The update replaces a scratch file; the working directory stays, so
    // the interface font is found there as it is by the program.
    setenv("APPIMAGE", (dir / "Vantorre.AppImage").c_str(), 1);
    std::ofstream(dir / "payload") << std::string(4 << 20, 'x');
    int rc = 0;
    {
        test::FakeRelease fake(dir.string(), {"--check-delay", stall, "--download", "slow", "--slow-seconds", "3",
                                              "--payload", (dir / "payload").string()});
        if (!fake.ok()) return 1;
        setenv("VT_TEST_RELEASE_URL", fake.url().c_str(), 1);
        Updater::setNoticeSink([](const std::string&) {});
        Updater::init();
        test::MainLoopStandIn loop(1280, 720);
        test::FrameStats check = loop.run(30000, [](int frame) {
            if (frame == 0) {
                Updater::checkAsync(true);
                Updater::showPrompt();  // the dialog frame is drawn all along
            }
            if (frame % 15 == 7) Updater::checkAsync(true);  // F9 pressed again while it runs
            return Updater::getState() == Checking;
        });
        Updater::confirmUpdate();
        test::FrameStats download = loop.run(30000, [](int) { return Updater::getState() == Downloading; });
        // The first frame of each phase bakes the interface font or lays out
        // a new state; the mean shows the usual frame.
        // The drawing is software rasterisation at 1280 x 720; the updater
        // calls (checks, keys, state reads under the lock) are timed apart.
        std::printf("check stalled %s s: %d frames, longest %.2f ms (after the first %.2f ms), mean %.2f ms,"
                    " longest updater calls %.3f ms (frame period 33.33 ms)\n",
                    stall.c_str(), check.frames, check.longestMs, check.longestLaterMs, check.totalMs / check.frames,
                    check.longestCallsMs);
        std::printf("download (4 MiB over ~3 s): %d frames, longest %.2f ms (after the first %.2f ms), mean %.2f ms,"
                    " longest updater calls %.3f ms; final state %d\n",
                    download.frames, download.longestMs, download.longestLaterMs, download.totalMs / download.frames,
                    download.longestCallsMs, Updater::getState());
        rc = Updater::getState() == Installed ? 0 : 1;
        Updater::waitForWorkers(10000);
        Updater::shutdown();
    }
    fs::remove_all(dir);
    return rc;
}
