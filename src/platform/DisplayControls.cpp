// The user's display controls (aspect mode, fullscreen, bezel, frame rate),
// the frame pacer and controller rumble.
#include <ctime>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "DisplayLayout.h"
#include "GameLink.h"
#include "HostTiming.h"
#include "ModalLink.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"

namespace vt {

namespace {

// Taps that closed a dialog must not reach the game.
constexpr uint32_t kModalCooldownMs = 350;

// How late the pacer's naps wake, learned as frames go by.
uint64_t s_wakeDelayNs = kPacerInitialWakeDelayNs;

// Sleeps about `ns` nanoseconds. The kernel may let a sleep run on by the
// thread's timer slack (50 us by default), which would make the pacer's
// naps late at random: the slack is set to 1 us on the first nap.
void napFor(uint64_t ns) {
#ifdef __linux__
    static const bool exactTimers = prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL) == 0;
    (void)exactTimers;
#endif
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    nanosleep(&ts, nullptr);
}

}  // namespace

void Platform::setAspectMode(int mode, VM* vm) {
    mode = normalizeAspectMode(mode);
    setAspectMode(mode);  // stores and saves the setting
    int w = 0, h = 0;
    if (s_window) SDL_GetWindowSize(s_window, &w, &h);
    int width = determineTargetWidth(mode, s_window != nullptr, w, h);
    if (!onMainThread()) {
        s_pendingAspectWidth.exchange(width);
    } else {
        applyAspectWidth(width, vm ? vm : s_lastVm);
    }
    showOsdMessage(aspectLabel(mode, width));
}

void Platform::updateViewport(VM& vm) {
    s_lastVm = &vm;
    adaptGameToWidth(vm);
}

void uploadScreenNow() {
    if (s_screenTexture) SDL_UpdateTexture(s_screenTexture, nullptr, g_screenBuffer, g_screenWidth * 4);
}

void Platform::toggleAspect(VM* vm) { setAspectMode(nextAspectMode(aspectMode()), vm); }
void Platform::nextAspect(VM* vm) { setAspectMode(nextAspectMode(aspectMode()), vm); }
void Platform::prevAspect(VM* vm) { setAspectMode(prevAspectMode(aspectMode()), vm); }
int Platform::getAspectMode() { return aspectMode(); }
int Platform::getTargetFps() { return targetFps(); }

void Platform::toggleFullscreen() {
    if (!s_window) return;
    bool on = !isFullscreen();
    SDL_SetWindowFullscreen(s_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    setFullscreen(on);
    showOsdMessage(fullscreenLabel(on));
    if (s_lastVm) markGameLayoutChanged(*s_lastVm, false);
}

void Platform::toggleBezel() {
    int mode = nextBezelMode(bezelMode());
    setBezelMode(mode);
    loadBezelTextures();
    showOsdMessage(bezelLabel(mode));
}

void Platform::toggleFps() {
    int fps = toggledFps(targetFps());
    showOsdMessage(fpsLabel(fps));
    setTargetFps(fps);
}

void Platform::framePacerWait() {
    HostTimer timer(HostPhase::Pacer);
    if (s_frameStartCounter != 0) {
        const uint64_t freq = SDL_GetPerformanceFrequency();
        const uint64_t end = s_frameStartCounter + framePeriodCounts(targetFps(), freq);
        bool waited = false;
        for (;;) {
            const uint64_t now = SDL_GetPerformanceCounter();
            if (now >= end) break;
            waited = true;
            const uint64_t nap = pacerNapNs(end - now, freq, s_wakeDelayNs);
            if (nap == 0) {
                SDL_CPUPauseInstruction();
                continue;
            }
            napFor(nap);
            const double sleptNs =
                static_cast<double>(SDL_GetPerformanceCounter() - now) * 1e9 / static_cast<double>(freq);
            s_wakeDelayNs = pacerWakeDelayNs(s_wakeDelayNs, static_cast<int64_t>(sleptNs) - static_cast<int64_t>(nap));
        }
        if (waited) {
            const uint64_t late = SDL_GetPerformanceCounter() - end;
            notePacerLate(static_cast<int64_t>(static_cast<double>(late) * 1e9 / static_cast<double>(freq)));
        }
    }
    s_frameStartCounter = SDL_GetPerformanceCounter();
}

void Platform::rumble(float strength, int durationMs) {
    RumbleLevels lv = rumbleLevels(strength);
    // Any thread (Display.vibrate runs on game threads).
    s_controllers.forEach([&](SDL_GameController* c) {
        SDL_GameControllerRumble(c, lv.low, lv.high, static_cast<Uint32>(durationMs > 0 ? durationMs : 0));
        return false;
    });
}

bool Platform::isModalOrCooldownActive() {
    if (modal::updaterPromptActive() || modal::cloudModalActive()) return true;
    return s_modalClosedTime != 0 && SDL_GetTicks() - s_modalClosedTime < kModalCooldownMs;
}

}  // namespace vt
