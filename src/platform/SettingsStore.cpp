// Settings in memory, their accessors, and reading/writing "vt_settings.ini".
#include "SettingsStore.h"

#include <cstdio>
#include <mutex>

#include "AtomicFile.h"
#include "Platform.h"

namespace vt {

// saveSettings calls this before it takes the lock. When it is null, a default WindowState with
// exists false is used, so the saved size is written.
WindowState (*g_settingsWindowProbe)() = nullptr;

namespace {

// These mirror Settings field by field and are read or written only under s_settingsMutex.
int s_bezelMode = 0;
int s_targetFps = 30;
int s_aspectMode = 0;
bool s_isFullscreen = false;
int s_savedWinW = 0;
int s_savedWinH = 0;
std::string s_currentLanguage = "pt";
// The language is read by readAsset on game threads and workers.
std::mutex s_settingsMutex;

// The caller must already hold s_settingsMutex; this and storeLocked do not lock.
Settings snapshotLocked() {
    Settings s;
    s.bezelMode = s_bezelMode;
    s.targetFps = s_targetFps;
    s.aspectMode = s_aspectMode;
    s.fullscreen = s_isFullscreen;
    s.savedWinW = s_savedWinW;
    s.savedWinH = s_savedWinH;
    s.language = s_currentLanguage;
    return s;
}

void storeLocked(const Settings& s) {
    s_bezelMode = s.bezelMode;
    s_targetFps = s.targetFps;
    s_aspectMode = s.aspectMode;
    s_isFullscreen = s.fullscreen;
    s_savedWinW = s.savedWinW;
    s_savedWinH = s.savedWinH;
    s_currentLanguage = s.language;
}

}  // namespace

// The path is built on each call, so a change of storage directory between load and save moves the
// file.
std::string settingsPath() { return Platform::getStorageDir() + "/vt_settings.ini"; }

Settings currentSettings() {
    std::lock_guard<std::mutex> lock(s_settingsMutex);
    return snapshotLocked();
}

void resetSettings(const Settings& s) {
    std::lock_guard<std::mutex> lock(s_settingsMutex);
    storeLocked(s);
}

// The file is read without the lock, which is taken only for the merge. Keys absent from the file
// keep their values in memory.
void loadSettings() {
    FILE* f = fopen(settingsPath().c_str(), "rb");
    if (!f) return;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
    std::lock_guard<std::mutex> lock(s_settingsMutex);
    Settings s = snapshotLocked();
    applySettingsText(s, text);
    storeLocked(s);
}

void saveSettings() {
    WindowState win = g_settingsWindowProbe ? g_settingsWindowProbe() : WindowState();
    std::string text;
    {
        std::lock_guard<std::mutex> lock(s_settingsMutex);
        Settings s = snapshotLocked();
        int w = 0, h = 0;
        settingsWindowSize(s, win, w, h);
        // The text is formatted under the lock so it comes from one consistent snapshot. The write
        // happens after the lock is released, so readers such as currentLanguage are not held up
        // by file I/O.
        text = formatSettings(s, w, h);
    }
    writeFileAtomic(settingsPath(), text.data(), text.size());
}

// Each getter locks on its own, so two getters called in a row may see values from different
// changes.
int Platform::bezelMode() { std::lock_guard<std::mutex> l(s_settingsMutex); return s_bezelMode; }
int Platform::targetFps() { std::lock_guard<std::mutex> l(s_settingsMutex); return s_targetFps; }
int Platform::aspectMode() { std::lock_guard<std::mutex> l(s_settingsMutex); return s_aspectMode; }
bool Platform::isFullscreen() { std::lock_guard<std::mutex> l(s_settingsMutex); return s_isFullscreen; }

std::string Platform::currentLanguage() {
    std::lock_guard<std::mutex> l(s_settingsMutex);
    return s_currentLanguage;
}

void Platform::savedWindowSize(int& w, int& h) {
    std::lock_guard<std::mutex> l(s_settingsMutex);
    w = s_savedWinW;
    h = s_savedWinH;
}

namespace {

// Changes a value in memory, then writes the file.
template <class Change>
void changeSetting(Change change) {
    {
        std::lock_guard<std::mutex> l(s_settingsMutex);
        // The inner scope must end before saveSettings, which takes the same non-recursive mutex
        // again. Calling it inside the scope would deadlock.
        change();
    }
    saveSettings();
}

}  // namespace

void Platform::setBezelMode(int mode) { changeSetting([&] { s_bezelMode = mode; }); }
// The setters store values without the range checks of applySettingsLine. For example,
// setTargetFps(60) is kept and written, but reading the file back turns it into 30.
void Platform::setTargetFps(int fps) { changeSetting([&] { s_targetFps = fps; }); }
void Platform::setAspectMode(int mode) { changeSetting([&] { s_aspectMode = mode; }); }
void Platform::setFullscreen(bool on) { changeSetting([&] { s_isFullscreen = on; }); }
void Platform::setLanguage(const std::string& lang) { changeSetting([&] { s_currentLanguage = lang; }); }
void Platform::setSavedWindowSize(int w, int h) {
    // Both sides change under one lock, so a concurrent save never writes a width from one size
    // and a height from another.
    changeSetting([&] {
        s_savedWinW = w;
        s_savedWinH = h;
    });
}

}  // namespace vt
