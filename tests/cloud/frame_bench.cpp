// Benchmark, not a test (not registered with ctest): the longest frame of
// the main loop while the cloud save's workers wait on a fake whose every
// answer takes 5 s -- during a login, an upload, a restore and against a
// network that never answers. Prints the figures; asserts nothing about time.
//
// Run: build/tests/cloud/cloud_frame_bench
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "BackupDocument.h"
#include "CloudSave.h"
#include "FakeGoogle.h"
#include "Platform.h"
#include "TokenFile.h"
#include "VM.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

using Clock = std::chrono::steady_clock;

struct FrameStats {
    double longestMs = 0, totalMs = 0;
    double longestEventsMs = 0;  // pollEvents: input, the cloud update and a restore's reload
    double longestPresentMs = 0;  // present: the game frame and the dialog drawn
    int frames = 0;
};

// Runs frames (events, cloud update, presentation) for `seconds`, pressing
// `key` once at the start.
FrameStats runFrames(VM& vm, SDL_Keycode key, double seconds) {
    if (key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    FrameStats st;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        const auto t0 = Clock::now();
        Platform::pollEvents(vm);
        const auto t1 = Clock::now();
        Platform::present();
        const auto t2 = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(t2 - t0).count();
        st.longestEventsMs = std::max(st.longestEventsMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
        st.longestPresentMs = std::max(st.longestPresentMs, std::chrono::duration<double, std::milli>(t2 - t1).count());
        st.longestMs = std::max(st.longestMs, ms);
        st.totalMs += ms;
        st.frames++;
        Platform::framePacerWait();
    }
    return st;
}

void report(const char* what, const FrameStats& st) {
    std::printf("[bench] %-22s frames %4d  mean %6.2f ms  longest %6.2f ms (events %6.2f, present %6.2f)  state %d\n",
                what, st.frames, st.totalMs / std::max(1, st.frames), st.longestMs, st.longestEventsMs,
                st.longestPresentMs, CloudSave::getState());
}

TEST(CloudFrameBench, LongestFrameWhileEveryAnswerTakesFiveSeconds) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path dir = fs::temp_directory_path() / ("vt_cloud_bench_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "vantorre_zare" / "rms");
    fs::create_directory_symlink(fs::path(VT_SOURCE_DIR) / "assets", dir / "assets");
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);

    FakeGoogle fake;
    ASSERT_TRUE(fake.start(dir.string()));
    const std::string base = fake.base();
    setenv("VT_TEST_OAUTH_DEVICE_URL", (base + "/device/code").c_str(), 1);
    setenv("VT_TEST_OAUTH_TOKEN_URL", (base + "/token").c_str(), 1);
    setenv("VT_TEST_GOOGLE_API_BASE", base.c_str(), 1);
    setenv("VT_TEST_GOOGLE_CLIENT_ID", "bench-client", 1);
    setenv("VT_TEST_GOOGLE_CLIENT_SECRET", "bench-secret", 1);
    setenv("VT_TEST_LOGIN_POLL_SCALE", "5", 1);
    {
        std::ofstream(dir / "data" / "vantorre_zare" / "rms" / "VTR.OPT.rms", std::ios::binary)
            << std::string("\0\0\0\0", 4);
        std::ofstream(dir / "data" / "vantorre_zare" / "cloud_auth.json")
            << formatTokenFile({"bench-refresh", "", 0});
    }
    fake.control(R"({"delay": 5})");

    VM vm;
    vm.init(VT_CLOUD_CLASSES);
    ASSERT_TRUE(Platform::init(1));
    std::printf("[bench] frame period at the target rate: %.1f ms\n", 1000.0 / Platform::getTargetFps());

    report("idle, dialog closed", runFrames(vm, SDLK_UNKNOWN, 2));
    report("dialog open (query)", runFrames(vm, SDLK_F4, 6));
    report("upload", runFrames(vm, SDLK_1, 21));
    // A backup for the restore, made quickly, then slow answers again.
    fake.control(R"({"delay": 0})");
    CloudSave::uploadBackupAsync();
    runFrames(vm, SDLK_UNKNOWN, 3);
    CloudSave::queryCloudBackupAsync();
    runFrames(vm, SDLK_UNKNOWN, 2);
    fake.control(R"({"delay": 5})");
    report("restore", runFrames(vm, SDLK_2, 0.2));
    report("restore (confirmed)", runFrames(vm, SDLK_RETURN, 16));
    // Unlinked, then a login against a network that never answers in time.
    CloudSave::logout();
    fake.control(R"({"delay": 25})");
    report("login, no answer", runFrames(vm, SDLK_RETURN, 22));

    CloudSave::shutdown();
    fake.stop();
    for (int i = 0; i < 400 && cloudWorkersRunning() > 0; i++) SDL_Delay(50);
    Platform::shutdown();
    fs::current_path(old);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vt
