// Update prompt geometry: metrics, dialog frame, and each state's contents.
#include "PromptLayout.h"

#include <algorithm>
#include <cstdio>

#include "UpdaterTypes.h"

namespace vt::updater {

namespace {

// Truncates toward zero, so 16.5 at s = 1.5 gives 24.
int scaled(float v, float s) { return static_cast<int>(v * s); }

// The bounds are inclusive and grown by `margin` on every side. An empty rectangle never hits,
// whatever the margin.
bool hit(const Rect& r, int x, int y, int margin) {
    if (r.empty()) return false;
    return x >= r.x - margin && x <= r.x + r.w + margin && y >= r.y - margin && y <= r.y + r.h + margin;
}

// The height below the header that each state's pieces need in layoutPrompt. With the fixed
// metrics, the update-available state gives 32 + 11 + 78 + 15 + 42 + 18 = 196. Any state not
// listed gets one text line, two title heights and a button.
int contentHeight(int state, const PromptMetrics& m) {
    const float s = m.s;
    switch (state) {
    case UpdateAvailable:
        return scaled(38, s) + m.spacing + static_cast<int>(m.margin + 2 * m.text + 42 * s) + m.margin + m.button +
               m.pad;
    case Downloading:
        // Covers the label line, the spacing, a bar of title height, and two text lines with their
        // 12*s gaps.
        return m.spacing + 2 * m.text + scaled(26, s) + 2 * scaled(12, s) + m.small + m.title;
    case Installed:
        return 2 * m.text + scaled(12, s) + m.big + m.button + m.title;
    default:
        return m.text + 2 * m.title + m.button;
    }
}

// The button is horizontally centred and rests a margin above the dialog's bottom edge. It never
// starts above minY, which keeps it below the text lines even when the dialog is shorter than its
// content.
Rect centredButton(const PromptLayout& l, int width, int minY) {
    Rect b;
    b.w = width;
    b.h = l.m.button;
    b.x = l.dialog.x + (l.dialog.w - width) / 2;
    b.y = std::max(l.dialog.bottom() - l.m.button - l.m.margin, minY);
    return b;
}

}  // namespace

PromptMetrics promptMetrics(int outW, int outH) {
    PromptMetrics m;
    // For example, 1280x720 gives s = 1.0 and pad 22. 800x600 gives s = 0.83, so every default is
    // kept.
    float s = std::min(outW, outH) / 720.0f;
    if (s <= 0.85f) return m;  // the fixed metrics, with s taken as 0.85
    m.s = s;
    m.pad = scaled(22, s);
    m.big = scaled(20, s);
    m.margin = scaled(18, s);
    m.text = scaled(16.5f, s);
    m.small = scaled(15, s);
    m.label = scaled(19, s);
    m.hint = scaled(13.5f, s);
    m.button = scaled(50, s);
    m.spacing = scaled(14, s);
    m.header = scaled(54, s);
    m.title = scaled(24, s);
    return m;
}

int promptDialogWidth(int outW, int outH, const PromptMetrics& m) {
    // A portrait output takes 92% of its width, so a 720-wide one gives 662.
    if (outW < outH) return static_cast<int>(0.92f * outW);
    int wide = scaled(620, m.s);
    // At small scales the dialog is 540 wide. Otherwise it is 620*s capped at 65% of the width, so
    // 1280x720 gives 620 and 1920x1080 gives 930.
    if (m.s <= 0.85f || wide < 540) return 540;
    return std::min(wide, static_cast<int>(0.65f * outW));
}

int promptDrawState(int state) {
    if (state == 5) return UpdateAvailable;
    if (state == 7) return Installed;
    // Every state other than 5 and 7 is drawn as itself.
    return state;
}

PromptLayout layoutPrompt(int state, int outW, int outH, int versionTextWidth) {
    state = promptDrawState(state);
    PromptLayout l;
    l.m = promptMetrics(outW, outH);
    const PromptMetrics& m = l.m;
    const float s = m.s;

    const int d = promptDialogWidth(outW, outH, m);
    const int inner = d - 2 * m.pad;
    // The dialog is the header, a margin and the state's content, but never taller than 94% of the
    // output. With the fixed metrics the update-available dialog is 45 + 15 + 196 = 256 high,
    // centred both ways.
    const int h = std::min(m.header + m.margin + contentHeight(state, m), static_cast<int>(0.94f * outH));
    l.dialog = {(outW - d) / 2, (outH - h) / 2, d, h};
    const int x0 = l.dialog.x, y0 = l.dialog.y;
    l.header = {x0 + 4, y0 + 4, d - 8, m.header};
    // Centres a title of height m.title inside the header, two pixels lower.
    l.titleY = y0 + (m.header - m.title) / 2 + 2;
    l.contentY = y0 + m.header + scaled(16, s);

    if (state != Downloading) {
        // The close box is a square 16*s smaller than the header but at least 24 pixels, inset
        // 10*s from the right edge. With the fixed metrics it is 45 - 13 = 32.
        int k = std::max(m.header - scaled(16, s), 24);
        l.closeBox = {x0 + d - k - scaled(10, s), y0 + (m.header - k) / 2, k, k};
    }

    switch (state) {
    case UpdateAvailable: {
        // The version box fits the measured text plus 18*s on each side and never exceeds the
        // inner width.
        int bw = std::min(inner, versionTextWidth + scaled(36, s));
        l.versionBox = {x0 + (d - bw) / 2, l.contentY, bw, scaled(36, s)};
        l.warningBox = {x0 + m.pad, l.versionBox.bottom() + m.spacing, inner,
                        static_cast<int>(m.margin + 2 * m.text + 42 * s)};
        // block is the height of the heading step plus two text lines. Subtracting it from the box
        // height centres the three lines vertically.
        int block = m.margin + scaled(8, s) + m.text + scaled(4, s) + m.text;
        l.warnHeadY = l.warningBox.y + (l.warningBox.h - block) / 2;
        l.warnLine1Y = l.warnHeadY + scaled(8, s) + m.margin;
        l.warnLine2Y = l.warnLine1Y + m.text + scaled(4, s);
        int half = (inner - m.spacing) / 2;
        // Two half-width buttons share a row, with spacing between them. With the fixed metrics,
        // inner 504 gives halves of 246. The row sits at the dialog's bottom but stays at least a
        // margin below the warning box.
        int by = std::max(y0 + h - m.button - m.margin, l.warningBox.bottom() + m.margin);
        l.confirm = {x0 + m.pad, by, half, m.button};
        l.cancel = {x0 + m.pad + half + m.spacing, by, half, m.button};
        break;
    }
    case Downloading:
        l.progressBar = {x0 + m.pad, l.contentY + m.text + m.spacing, inner, m.title};
        l.progressTextY = l.progressBar.bottom() + scaled(12, s);
        l.waitTextY = l.progressTextY + m.text + scaled(12, s);
        break;
    case Installed:
        l.line2Y = l.contentY + m.text + scaled(12, s);
        // The restart button is 70% of the inner width, kept within 180..420. The fixed metrics
        // give 352.
        l.confirm = centredButton(l, std::clamp(static_cast<int>(0.7f * inner), 180, 420), l.line2Y + m.text + m.margin);
        break;
    case CheckFailed:
    case DownloadFailed:
        // The close button is 55% of the inner width, kept within 160..360. The fixed metrics give
        // 277. It sits below the single message line at contentY.
        l.cancel = centredButton(l, std::clamp(static_cast<int>(0.55f * inner), 160, 360),
                                 l.contentY + m.text + m.margin);
        break;
    default:
        break;
    }
    return l;
}

int buttonLabelSize(const PromptLayout& l, int buttonW, int labelWidth) {
    // With the fixed metrics, a 200-wide button leaves room 187, so a 220-wide label gets
    // 16*187/220 = 13. The floor is 12. Buttons 20 wide or less and non-positive widths keep the
    // full size.
    int room = buttonW - scaled(16, l.m.s);
    if (buttonW <= 20 || labelWidth <= room || labelWidth <= 0) return l.m.label;
    return std::max(12, l.m.label * room / labelWidth);
}

PromptAction promptKeyAction(int code) {
    switch (code) {
    case -7: case 7: case 8: case 27: case 55: return PromptAction::Dismiss;
    case 5: case 13: case 32: case 53: return PromptAction::Confirm;
    // Any code not listed does nothing.
    default: return PromptAction::None;
    }
}

PromptAction promptClickAction(const PromptLayout& l, int state, int x, int y) {
    // The close box, with its 20-pixel slop, is tried before the buttons, which have a slop of 6.
    // A click near both counts as dismiss.
    if (hit(l.closeBox, x, y, 20)) return PromptAction::Dismiss;
    if (hit(l.confirm, x, y, 6)) return PromptAction::Confirm;
    if (hit(l.cancel, x, y, 6)) return PromptAction::Dismiss;
    bool outside = !l.dialog.empty() && !hit(l.dialog, x, y, 0);
    // A click outside the dialog dismisses only in these three states. In the other states it does
    // nothing.
    if (outside && (state == UpdateAvailable || state == UpToDate || state == CheckFailed)) {
        return PromptAction::Dismiss;
    }
    return PromptAction::None;
}

std::string progressText(long long downloaded, long long total, float progress) {
    // The clamp keeps the percentage within 0..100. For example, 5242880 of 10485760 bytes at 0.5
    // prints "5.0 MB / 10.0 MB (50%)".
    progress = std::clamp(progress, 0.0f, 1.0f);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.1f MB / %.1f MB (%d%%)", downloaded / 1048576.0, total / 1048576.0,
                  static_cast<int>(progress * 100));
    return buf;
}

}  // namespace vt::updater
