// The update prompt's geometry and input decisions as pure functions over the
// output size, the updater state and measured text widths: where the dialog,
// its boxes, buttons and text lines go, and what a key or click does.
#pragma once

#include <string>

namespace vt::updater {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int bottom() const { return y + h; }
};

// Sizes scaled with the output (s = min(w, h) / 720, fixed below 0.85).
struct PromptMetrics {
    float s = 0.85f;
    int pad = 18;        // P
    int big = 17;        // V
    int margin = 15;     // C
    int text = 14;       // Z
    int small = 12;      // A
    int label = 16;      // N
    int hint = 11;
    int button = 42;     // B
    int spacing = 11;    // Q
    int header = 45;     // M
    int title = 20;      // T
};

PromptMetrics promptMetrics(int outW, int outH);
int promptDialogWidth(int outW, int outH, const PromptMetrics& m);
// The state as the prompt draws it: 5 like 2, 7 like 10.
int promptDrawState(int state);

struct PromptLayout {
    PromptMetrics m;
    Rect dialog;
    Rect header;
    Rect closeBox;      // empty while downloading
    Rect confirm;       // update / restart button; empty otherwise
    Rect cancel;        // cancel / close button; empty otherwise
    int titleY = 0;
    int contentY = 0;   // y1: top of the first content line
    // Update available.
    Rect versionBox;
    Rect warningBox;
    int warnHeadY = 0, warnLine1Y = 0, warnLine2Y = 0;
    // Downloading.
    Rect progressBar;
    int progressTextY = 0, waitTextY = 0;
    // Installed: the second line; failed: the only line is at contentY.
    int line2Y = 0;
};

// `versionTextWidth` is the width of "v1.0.18  ->  <tag>" at the big size;
// only the update-available layout uses it.
PromptLayout layoutPrompt(int state, int outW, int outH, int versionTextWidth);

// A button label's size: the label size, shrunk in proportion (not below 12)
// when the text is wider than the button minus its side margins.
int buttonLabelSize(const PromptLayout& l, int buttonW, int labelWidthAtFullSize);

enum class PromptAction { None, Dismiss, Confirm };

// Key codes: -7, 7, 8, 27, 55 go back; 5, 13, 32, 53 confirm.
PromptAction promptKeyAction(int code);
// A click or tap at (x, y) on the rectangles of the last drawn frame.
PromptAction promptClickAction(const PromptLayout& l, int state, int x, int y);

// "%.1f MB / %.1f MB (%d%%)" of the download, the progress clamped to 0..1.
std::string progressText(long long downloaded, long long total, float progress);

}  // namespace vt::updater
