// The SDL host platform: window, presentation, input, settings, storage and
// asset access. A class of static member functions over file-static state,
// split across the files of this directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace vt {

class VM;

class Platform {
public:
    // Remembers argv[0]; the updater uses it to find the running program.
    static void setExecutablePath(const char* path);
    static const std::string& executablePath();

    // The program's writable data directory, created (one level) if missing.
    // Computed afresh on every call from XDG_DATA_HOME, HOME or /tmp.
    static std::string getStorageDir();
    // The record-store directory under the storage directory, created with
    // its parents if missing. The VM argument is unused in this build.
    static std::string getRmsDir(VM* vm);

    // Reads a read-only file of the game or of the host through the asset
    // search (translated files first when a language other than "en" is
    // active). An empty vector means not found. Safe from any thread.
    static std::vector<uint8_t> readAsset(const std::string& name);
    // The path readAsset would read `name` from (the same search, without
    // the log line of a translated copy), for files too large to copy into
    // memory; empty when not found. Safe from any thread.
    static std::string findAsset(const std::string& name);
    // Reads a file the game asks for by name (a resource, an image, a class
    // file): only inside the game directory `gameDir`, the host's asset
    // directories and the language directories; an absolute name or one with
    // ".." components is not found. Empty when not found. Safe from any thread.
    static std::vector<uint8_t> readGameAsset(const std::string& gameDir, const std::string& name);

    // Current settings. Every setter writes the settings file at once.
    static int bezelMode();
    static int targetFps();
    static int aspectMode();
    static bool isFullscreen();
    static std::string currentLanguage();
    static void setBezelMode(int mode);
    static void setTargetFps(int fps);
    static void setAspectMode(int mode);
    static void setFullscreen(bool on);
    static void setLanguage(const std::string& lang);
    // The windowed size remembered across runs (0 x 0 when none).
    static void setSavedWindowSize(int w, int h);
    static void savedWindowSize(int& w, int& h);

    // ---- start-up, window and shutdown (main thread) ----
    // Brings SDL, audio, the window, the renderer and the screen texture up;
    // false on a failure the program cannot run without. The argument is unused.
    static bool init(int unused);
    // Releases everything init made, in reverse dependency order; safe after
    // a partial init.
    static void shutdown();
    // shutdown at the end of the process: the same, except that the audio
    // device is silenced and left for the process's end to release.
    static void shutdownForExit();
    // Nothing to do on this system (a read-only file system hook elsewhere).
    static void cleanupRomfs();
    static std::string getExecutablePath();
    static void requestQuit();
    static bool shouldQuit();

    // ---- frame presentation and display settings ----
    // Scales the game's frame into the window with bezel, touch pad, OSD
    // and dialogs, and presents it. Main thread only.
    static void present();
    // Any thread: off the main thread the width change waits for the next
    // present. A null VM means the last one seen.
    static void setAspectMode(int mode, VM* vm);
    static void toggleAspect(VM* vm);
    static void nextAspect(VM* vm);
    static void prevAspect(VM* vm);
    static int getAspectMode();
    static void toggleFullscreen();
    static void toggleBezel();
    static void toggleFps();
    static int getTargetFps();
    // Sleeps the rest of the frame period of the target rate.
    static void framePacerWait();
    // Rumbles every controller; strength 0..1, duration in milliseconds.
    static void rumble(float strength, int durationMs);
    // A dialog is shown, or one closed less than 350 ms ago.
    static bool isModalOrCooldownActive();
    // Remembers the VM and adapts the game to the current logical width
    // (called once after the MIDlet started, with the interpreter lock held).
    static void updateViewport(VM& vm);

    // ---- input ----
    // Drains the SDL event queue into the game, the host's hot keys and the
    // dialogs. False when the program should end. Main thread only.
    static bool pollEvents(VM& vm);

    // ---- on-screen text ----
    // White text; TrueType at pixel size h (or w when h <= 0), else the
    // bitmap font with w x h cells advancing by `advance` (w when <= 0).
    static void drawText(SDL_Renderer* renderer, const std::string& text, int x, int y, int w, int h,
                         uint8_t alpha, int advance);
    // Text of pixel size `size` with its top-left at (x, y).
    static void drawTextColored(SDL_Renderer* renderer, const std::string& text, int x, int y, int size,
                                uint8_t r, uint8_t g, uint8_t b, uint8_t alpha);
    // Width drawTextColored (or the bitmap fallback) would use.
    static int getTextWidth(const std::string& text, int size, int advance);
    // Shows a notice for 2.5 s, replacing the current one. Any thread.
    static void showOsdMessage(const std::string& text);
};

}  // namespace vt
