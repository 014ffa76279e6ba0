// Parsing and formatting of the settings file; no file access here.
#include "Settings.h"

#include <cstdio>
#include <cstring>

namespace vt {

namespace {

// The only language values accepted; a value matching none of them exactly leaves the language as
// it was.
const char* const kLanguages[] = {"pt", "en", "it", "es"};

// Matches "key=<int>" the way sscanf("key=%d") does: the key must be the line's
// start, leading blanks before the number are allowed, trailing text ignored.
bool matchInt(std::string_view line, const char* key, int& out) {
    size_t n = strlen(key);
    // The key must sit at the very start of the line, so "xbezel_mode=1" matches nothing.
    if (line.size() < n || line.compare(0, n, key) != 0) return false;
    // sscanf needs a null-terminated string and a string_view need not end in one, so the rest is
    // copied. For example, "bezel_mode= 2x" yields 2.
    std::string rest(line.substr(n));
    return sscanf(rest.c_str(), "%d", &out) == 1;
}

}  // namespace

void applySettingsLine(Settings& s, std::string_view line) {
    // Lines longer than the reader's 255-character buffer were cut there.
    if (line.size() > 255) line = line.substr(0, 255);
    int v = 0;
    // A language line returns here even when its value is unknown, so it is never tried against
    // the integer keys.
    if (line.compare(0, 9, "language=") == 0) {
        char value[64] = {0};
        std::string rest(line.substr(9));
        // %63s takes the first blank-delimited word, so "language=en x" gives "en".
        if (sscanf(rest.c_str(), "%63s", value) == 1) {
            for (const char* known : kLanguages) {
                if (strcmp(value, known) == 0) s.language = std::string(known);
            }
        }
        return;
    }
    if (matchInt(line, "bezel_mode=", v)) {
        if (v >= 0 && v <= 2) s.bezelMode = v;
    } else if (matchInt(line, "target_fps=", v)) {
        // Unlike the other keys, a frame rate out of range is not ignored: 60 becomes 30.
        s.targetFps = (v == 15 || v == 30) ? v : 30;
    } else if (matchInt(line, "aspect_mode=", v)) {
        if (v >= 0 && v <= 2) s.aspectMode = v;
    } else if (matchInt(line, "fullscreen=", v)) {
        s.fullscreen = v != 0;
    } else if (matchInt(line, "window_w=", v)) {
        if (v >= 240 && v <= kMaxWindowSide) s.savedWinW = v;
    } else if (matchInt(line, "window_h=", v)) {
        if (v >= 320 && v <= kMaxWindowSide) s.savedWinH = v;
    }
}

void applySettingsText(Settings& s, std::string_view text) {
    size_t start = 0;
    // A last line without '\n' is still applied. After it, start moves past the end and the loop
    // stops.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Lines from files written with CRLF endings lose their '\r' here, so the values match.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        applySettingsLine(s, line);
        start = end + 1;
    }
    // This check runs only after every line has been applied, and only the exact pair is dropped;
    // 540 x 961 is kept.
    if (s.savedWinW == 540 && s.savedWinH == 960) {
        s.savedWinW = 0;
        s.savedWinH = 0;
    }
}

void settingsWindowSize(const Settings& s, const WindowState& win, int& w, int& h) {
    w = s.savedWinW;
    h = s.savedWinH;
    // The live window wins only while it is windowed and at least 240 x 320. Otherwise the saved
    // values are used, and they may be 0.
    if (win.exists && !win.fullscreen && win.w >= 240 && win.h >= 320) {
        w = win.w;
        h = win.h;
    }
}

std::string formatSettings(const Settings& s, int w, int h) {
    char buf[512];
    std::string out = "[Video]\n";
    snprintf(buf, sizeof buf, "bezel_mode=%d\ntarget_fps=%d\naspect_mode=%d\nfullscreen=%d\n",
             s.bezelMode, s.targetFps, s.aspectMode, s.fullscreen ? 1 : 0);
    out += buf;
    if (w > 0 && h > 0) {
        snprintf(buf, sizeof buf, "window_w=%d\nwindow_h=%d\n", w, h);
        out += buf;
    }
    // Section headers match no key in applySettingsLine, so reading the file back skips them.
    out += "[Localization]\n";
    out += "language=" + s.language + "\n";
    return out;
}

}  // namespace vt
