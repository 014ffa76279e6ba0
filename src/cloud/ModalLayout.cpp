// Cloud dialog geometry: metrics from the output size, the dialog's height
// from the view's content, then every rectangle the view draws.
#include "ModalLayout.h"

#include <algorithm>

namespace vt {

namespace {

// Scales by the shorter output side against 720. Above 0.85 each size comes from m.px; at 0.85 and
// below, fixed sizes are used. For example, 1280x720 gives 1.0, while 800x600 gives 0.83 and so
// the fixed set.
ModalMetrics metricsFor(int w, int h) {
    ModalMetrics m;
    float s = float(std::min(w, h)) / 720.0f;
    if (s > 0.85f) {
        m.s = s;
        m.pad = m.px(20);
        m.statusFont = m.px(18);
        m.gap = m.px(12);
        m.titleFont = m.px(25);
        m.header = m.px(58);
        m.textFont = m.px(17);
        m.largeFont = m.px(21);
        m.smallFont = m.px(15);
        m.hintFont = m.px(13.5f);
    } else {
        m.s = 0.85f;
        m.pad = 17;
        m.statusFont = 15;
        m.gap = 10;
        m.titleFont = 21;
        m.header = 49;
        m.textFont = 14;
        m.largeFont = 17;
        m.smallFont = 12;
        m.hintFont = 11;
    }
    // In portrait, the dialog takes 93% of the width. In landscape, it takes the larger of 1.15 x
    // height and 0.7 x width; for 1280x720 that is max(828, 896) = 896.
    if (w < h) {
        m.width = int(0.93f * float(w));
        m.buttonH = m.px(52);
    } else {
        m.width = int(1.15f * float(h));
        if (int(0.7f * float(w)) >= m.width) m.width = int(0.7f * float(w));
        m.buttonH = m.px(44);
    }
    m.inner = m.width - 2 * m.pad;
    // Tall enough for the three text lines infoBox stacks: title, main text and date.
    m.boxH = m.textFont + m.largeFont + m.smallFont + m.px(28);
    return m;
}

// Returns the height below the header that each view needs; layoutModal adds the header and its
// margin. In portrait, the connected view stacks its two boxes and uses two button rows.
int contentHeight(const ModalMetrics& m, ModalView view, bool portrait, bool statusShown) {
    const int X = m.textFont, L = m.largeFont, F = m.statusFont, B = m.buttonH;
    switch (view) {
    case ModalView::Intro:
        // At least what the view stacks: two text lines, the local box, the
        // status line and the buttons with their gaps (the shorter classic
        // height put the status line under the buttons).
        return std::max(m.px(20) + 2 * X + 2 * L + m.px(32) + m.px(28) + B,
                        m.px(14) + 2 * X + m.px(20) + m.boxH + m.px(28) + F + B);
    case ModalView::Device: {
        const int c = std::clamp(m.px(64), 50, 110);
        return L + c + 3 * X + m.px(70) + B;
    }
    case ModalView::Confirm: return X + 3 * L + m.px(48) + B + m.px(32);
    case ModalView::Connected: break;
    }
    const int boxes = portrait ? 2 * m.boxH + m.px(12) : m.boxH;
    const int buttons = portrait ? 2 * B + m.gap : B;
    const int status = statusShown ? X + m.px(12) : 0;
    return m.px(14) + F + boxes + status + buttons + m.px(36);
}

// The two buttons of the intro and confirm views: action and close/cancel.
void twoButtons(ModalLayout& l) {
    const ModalMetrics& m = l.m;
    // Half of the inner width after one gap, so both buttons and the gap fill the row exactly.
    const int bw = (m.inner - m.gap) / 2;
    // Buttons are anchored to the dialog's bottom edge, not to the content above them.
    const int y = l.dialog.bottom() - m.buttonH - m.px(16);
    l.action1 = {l.dialog.x + m.pad, y, bw, m.buttonH};
    l.cancel = {l.action1.right() + m.gap, y, bw, m.buttonH};
}

void layoutIntro(ModalLayout& l) {
    const ModalMetrics& m = l.m;
    const int X = m.textFont;
    l.lines[0] = l.contentY;
    l.lines[1] = l.contentY + X + m.px(4);
    l.localBox = {l.dialog.x + m.pad, l.contentY + 2 * X + m.px(4) + m.px(16), m.inner, m.boxH};
    l.lines[2] = l.localBox.bottom() + m.px(14);
    l.statusLine = {l.dialog.x + m.pad, l.lines[2], m.inner, m.statusFont};
    twoButtons(l);
}

void layoutDevice(ModalLayout& l) {
    const ModalMetrics& m = l.m;
    const int X = m.textFont, L = m.largeFont;
    l.lines[0] = l.contentY;
    l.lines[1] = l.lines[0] + X + m.px(6);
    l.lines[2] = l.lines[1] + L + m.px(14);
    int bw = 240;
    // The code box is 240 wide unless 75% of the inner width is larger, in which case that is used
    // up to a cap of m.px(560).
    if (int(0.75f * float(m.inner)) > 239) bw = std::min(int(0.75f * float(m.inner)), m.px(560));
    const int c = std::clamp(m.px(64), 50, std::max(50, m.px(100)));
    l.codeBox = {l.dialog.x + (m.width - bw) / 2, l.lines[2] + X + m.px(8), bw, c};
    // For example, a code box 64 high gives int(35.2) = 35, within the 20..52 range.
    l.codeFont = std::clamp(int(0.55f * float(c)), 20, 52);
    l.lines[3] = l.codeBox.bottom() + m.px(14);
    l.statusLine = {l.dialog.x + m.pad, l.lines[3], m.inner, X};
    int cw = 180;
    // The cancel button is sized the same way: 180 unless 55% of the inner width is larger, capped
    // by m.px(400).
    if (int(0.55f * float(m.inner)) > 179) cw = std::min(int(0.55f * float(m.inner)), m.px(400));
    l.cancel = {l.dialog.x + (m.width - cw) / 2, l.dialog.bottom() - m.buttonH - m.px(16), cw, m.buttonH};
}

void layoutConfirm(ModalLayout& l) {
    const ModalMetrics& m = l.m;
    const int X = m.textFont, L = m.largeFont;
    l.warningBox = {l.dialog.x + m.pad, l.contentY, m.inner, m.px(44) + 3 * L + X};
    l.lines[0] = l.warningBox.y + m.px(12);
    l.lines[1] = l.lines[0] + X + m.px(8);
    l.lines[2] = l.lines[1] + L + m.px(4);
    l.lines[3] = l.lines[2] + L + m.px(6);
    twoButtons(l);
    // The last warning line stays inside its box.
    l.statusLine = {l.warningBox.x + m.px(16), l.lines[3], m.inner - m.px(32), L};
}

void layoutConnected(ModalLayout& l, bool statusShown) {
    const ModalMetrics& m = l.m;
    const int F = m.statusFont, B = m.buttonH, G = m.gap;
    const int x = l.dialog.x + m.pad;
    l.lines[0] = l.contentY;
    const int boxY = l.contentY + F + m.px(14);
    if (l.portrait) {
        l.cloudBox = {x, boxY, m.inner, m.boxH};
        l.localBox = {x, l.cloudBox.bottom() + m.px(12), m.inner, m.boxH};
    } else {
        const int bw = (m.inner - m.px(16)) / 2;
        l.cloudBox = {x, boxY, bw, m.boxH};
        l.localBox = {x + bw + m.px(16), boxY, bw, m.boxH};
    }
    // textBottom tracks the lowest text so far, and moves down when a status line is reserved.
    int textBottom = l.localBox.bottom();
    if (statusShown) {
        l.lines[1] = textBottom + m.px(14);
        textBottom = l.lines[1] + F;
        l.statusLine = {x, l.lines[1], m.inner, F};
    }
    if (l.portrait) {
        const int bw = (m.inner - G) / 2;
        // Buttons sit at the dialog bottom, but never higher than textBottom, so they cannot cover
        // the boxes or the status line.
        const int y = std::max(l.dialog.bottom() - 2 * B - G - m.px(16), textBottom);
        l.action1 = {x, y, bw, B};
        l.action2 = {x + bw + G, y, bw, B};
        l.action3 = {x, y + B + G, bw, B};
        l.cancel = {x + bw + G, y + B + G, bw, B};
    } else {
        // Four buttons in one row share the inner width minus three gaps.
        const int bw = (m.inner - 3 * G) / 4;
        const int y = std::max(l.dialog.bottom() - B - m.px(16), textBottom);
        l.action1 = {x, y, bw, B};
        l.action2 = {x + (bw + G), y, bw, B};
        l.action3 = {x + 2 * (bw + G), y, bw, B};
        l.cancel = {x + 3 * (bw + G), y, bw, B};
    }
}

}  // namespace

// Disconnected, RequestingCode and Failed share the intro view. Every state not listed here gets
// the connected view.
ModalView viewOf(CloudState state) {
    switch (state) {
    case CloudState::Disconnected:
    case CloudState::RequestingCode:
    case CloudState::Failed: return ModalView::Intro;
    case CloudState::AwaitingAuthorization: return ModalView::Device;
    case CloudState::ConfirmRestore: return ModalView::Confirm;
    default: return ModalView::Connected;
    }
}

// The order matters: metrics first, then the content height, then the dialog rectangle and
// contentY, which the per-view layouts read. The height is capped at 95% of the output height, and
// the dialog is centred.
ModalLayout layoutModal(int outW, int outH, CloudState state, bool statusShown) {
    ModalLayout l;
    l.m = metricsFor(outW, outH);
    l.view = viewOf(state);
    l.portrait = outW < outH;
    const ModalMetrics& m = l.m;
    const int E = contentHeight(m, l.view, l.portrait, statusShown);
    const int H = std::min(m.header + m.px(16) + E, int(0.95f * float(outH)));
    l.dialog = {(outW - m.width) / 2, (outH - H) / 2, m.width, H};
    l.header = {l.dialog.x + 4, l.dialog.y + 4, m.width - 8, m.header};
    // The close box is a square, m.px(16) shorter than the header, placed at the dialog's right
    // edge.
    const int C = m.header - m.px(16);
    l.closeBox = {l.dialog.right() - C - m.px(10), l.dialog.y + m.px(16) / 2, C, C};
    l.contentY = l.dialog.y + m.header + m.px(14);
    switch (l.view) {
    case ModalView::Intro: layoutIntro(l); break;
    case ModalView::Device: layoutDevice(l); break;
    case ModalView::Confirm: layoutConfirm(l); break;
    case ModalView::Connected: layoutConnected(l, statusShown); break;
    }
    return l;
}

}  // namespace vt
