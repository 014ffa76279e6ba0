// Settings values and the "vt_settings.ini" text format, as pure functions.
#pragma once

#include <string>
#include <string_view>

namespace vt {

// The largest window side the settings file can hold: SDL refuses to create
// larger windows, so a bigger saved value is ignored as damage.
inline constexpr int kMaxWindowSide = 16384;

struct Settings {
    int bezelMode = 0;
    int targetFps = 30;
    int aspectMode = 0;
    bool fullscreen = false;
    int savedWinW = 0;  // 0: no saved size
    int savedWinH = 0;
    std::string language = "pt";
};

// Applies one line of the settings file to `s`. Lines that match no known
// key, or carry a value out of range, leave `s` unchanged (an unknown frame
// rate is the exception: it becomes 30). A window side must lie in
// [240, kMaxWindowSide] wide or [320, kMaxWindowSide] high.
void applySettingsLine(Settings& s, std::string_view line);

// Applies a whole settings file to `s`, line by line, then drops the saved
// size 540 x 960 (a phone-shaped size some builds wrote by mistake).
void applySettingsText(Settings& s, std::string_view text);

// The window size to write: the saved size, or the current window's size when
// a window exists, is not fullscreen and is at least 240 x 320.
struct WindowState {
    bool exists = false;
    bool fullscreen = false;
    int w = 0;
    int h = 0;
};
void settingsWindowSize(const Settings& s, const WindowState& win, int& w, int& h);

// The settings file text for `s` with the window size (w, h); the size lines
// are written only when both are positive.
std::string formatSettings(const Settings& s, int w, int h);

}  // namespace vt
