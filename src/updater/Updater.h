// The self-updater: release check, download and installation of a new
// program file, and the prompt that drives them. Checks and downloads run on
// detached worker threads; everything the prompt shows is published under
// one mutex and read by the main thread as a copy.
#pragma once

#include <cstdint>
#include <string>

#include "UpdaterTypes.h"

struct SDL_Renderer;

namespace vt {

class Updater {
public:
    // Process-wide libcurl set-up (shared with the cloud save); prompt hidden,
    // state Idle. Called by Platform::init before the first check.
    static void init();
    static void shutdown();

    static std::string getLocalVersion();
    static int getState();
    static std::string getStatusMessage();
    // A copy of the release record of the last successful check.
    static UpdateReleaseInfo getReleaseInfo();
    static float getDownloadProgress();

    // Starts a check on a worker (main thread). A manual check announces
    // every result on screen; the start-up check only a new version.
    static void checkAsync(bool manual);
    // Starts the download of the release the check found (main thread).
    static void startDownload();
    // The prompt's confirm action: download when an update is offered,
    // restart when one is installed.
    static void confirmUpdate();

    // ---- the prompt (main thread) ----
    static bool isPromptActive();
    static void showPrompt();
    static void dismissPrompt();
    // True whenever the prompt is shown (it takes every key then).
    static bool handleInput(int key);
    static void handleClick(int x, int y);
    static void drawModal(SDL_Renderer* renderer, int width, int height);

    // Where on-screen notices go; Platform::showOsdMessage unless replaced
    // (tests collect them). Set before any check starts.
    using NoticeFn = void (*)(const std::string&);
    static void setNoticeSink(NoticeFn fn);
    // Waits up to `timeoutMs` for running checks and downloads to finish;
    // true when none is left.
    static bool waitForWorkers(uint32_t timeoutMs);
};

}  // namespace vt
