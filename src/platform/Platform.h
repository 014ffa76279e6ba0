// The SDL host platform: window, presentation, input, settings, storage and
// asset access. A class of static member functions over file-static state,
// split across the files of this directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
};

}  // namespace vt
