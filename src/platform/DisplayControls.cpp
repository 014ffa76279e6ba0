// The user's display controls (aspect mode, fullscreen, bezel, frame rate),
// the frame pacer and controller rumble.
#include <ctime>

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
        const uint64_t period = framePeriodCounts(targetFps(), freq);
        uint64_t now = SDL_GetPerformanceCounter();
        if (now - s_frameStartCounter < period) {
            uint32_t sleepMs = pacerSleepMs(s_frameStartCounter + period - now, freq);
            if (sleepMs > 0) SDL_Delay(sleepMs);
            // The last stretch in naps shorter than SDL_Delay's millisecond,
            // spinning only its final quarter millisecond: as exact, and the
            // CPU is not kept busy for the 1.5 ms or more that are left.
            for (;;) {
                const uint64_t elapsed = SDL_GetPerformanceCounter() - s_frameStartCounter;
                if (elapsed >= period) break;
                const uint64_t nap = pacerNapNs(period - elapsed, freq);
                if (nap == 0) {
                    SDL_Delay(0);
                    continue;
                }
                timespec ts{static_cast<time_t>(nap / 1000000000), static_cast<long>(nap % 1000000000)};
                nanosleep(&ts, nullptr);
            }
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
