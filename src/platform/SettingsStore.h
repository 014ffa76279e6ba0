// The settings held in memory and their file, for the platform's own files.
#pragma once

#include "Settings.h"

namespace vt {

// Reads the settings file over the values in memory; a missing or unreadable
// file keeps them as they are.
void loadSettings();
// Writes the values in memory to the settings file, atomically; a failure
// keeps them in memory for this run, silently.
void saveSettings();
// The settings file's path in the current storage directory.
std::string settingsPath();
// A copy of the values in memory.
Settings currentSettings();
// Replaces the values in memory without writing (start-up and tests).
void resetSettings(const Settings& s = Settings());

// Lets the window code tell the settings writer about the window, whose
// current size is saved while windowed. Null: no window.
extern WindowState (*g_settingsWindowProbe)();

}  // namespace vt
