// The cloud dialog drawn with SDL rectangles and the platform's text: a
// frame with title and close box, then one of four views. The workers'
// values are copied under the lock once per frame and drawn from the copy.
#include "ModalDraw.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "CloudInternal.h"
#include "CloudTexts.h"
#include "Platform.h"

namespace vt::cloud {

namespace {

// Alpha defaults to 255, so the three-value colours used throughout this file are opaque.
struct Rgba {
    uint8_t r, g, b, a = 255;
};

// What one frame draws, copied under s_cloudMutex.
struct Snapshot {
    CloudState state = CloudState::Disconnected;
    std::string statusMessage;
    // A value of 0 or more selects a localised text through text(); a negative value means
    // statusMessage is shown instead.
    int statusMsgId = -1;
    DeviceCodeInfo device;
    CloudBackupInfo backup;
};

// The output size of the last drawn frame, so currentModalLayout can rebuild the click targets
// between frames; 0 until the first draw. These statics and the local summary are touched by the
// drawing code only and are not guarded by s_cloudMutex.
int s_lastW = 0, s_lastH = 0;
std::string s_localSummary;
std::string s_localDate;
// Lets drawCloudModal notice the frame in which the state first becomes Done.
CloudState s_lastDrawnState = CloudState::Disconnected;

// Copies the strings while holding the lock, so the lock is released before any rendering starts.
Snapshot takeSnapshot() {
    std::lock_guard<std::mutex> lock(s_cloudMutex);
    return {s_shared.state, s_shared.statusMessage, s_shared.statusMsgId, s_shared.deviceCode, s_shared.backup};
}

// This also changes the layout, because the connected view reserves a status line only when it is
// true.
bool statusShown(const Snapshot& s) { return s.statusMsgId >= 0 || !s.statusMessage.empty(); }

std::string statusText(const Snapshot& s) { return s.statusMsgId >= 0 ? text(s.statusMsgId) : s.statusMessage; }

// Binds a renderer to one layout. Each primitive sets the draw colour first, because SDL keeps the
// colour as renderer state shared by every call.
class Painter {
public:
    Painter(SDL_Renderer* r, const ModalLayout& l) : r_(r), l_(l) {}

    void fill(const ModalRect& rc, Rgba c) {
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        SDL_Rect q{rc.x, rc.y, rc.w, rc.h};
        SDL_RenderFillRect(r_, &q);
    }
    void outline(const ModalRect& rc, Rgba c) {
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        SDL_Rect q{rc.x, rc.y, rc.w, rc.h};
        SDL_RenderDrawRect(r_, &q);
    }
    void line(int x1, int y1, int x2, int y2, Rgba c) {
        SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLine(r_, x1, y1, x2, y2);
    }
    void text(const std::string& t, int x, int y, int size, Rgba c) {
        Platform::drawTextColored(r_, t, x, y, size, c.r, c.g, c.b, c.a);
    }
    int width(const std::string& t, int size) { return Platform::getTextWidth(t, size, 0); }
    // Centred horizontally within the dialog.
    void centred(const std::string& t, int y, int size, Rgba c) {
        text(t, l_.dialog.x + (l_.dialog.w - width(t, size)) / 2, y, size, c);
    }

    // An empty rectangle draws nothing, for views that lack that button. A label wider than the
    // button's room shrinks in proportion, but never below 12. For example, size 18, room 100 and
    // width 150 give 18*100/150 = 12. The w > 0 test keeps the division by w from dividing by
    // zero.
    void button(const ModalRect& b, const std::string& label, const char* hint, Rgba fillC, Rgba border) {
        if (b.empty()) return;
        const ModalMetrics& m = l_.m;
        fill(b, fillC);
        // Brightens a channel by 35 for the top highlight. Values of 221 and up go straight to 255
        // because 221+35 would overflow uint8_t; for example, 230 gives 255 and 100 gives 135. The
        // bottom shadow line halves each channel instead.
        auto lift = [](uint8_t v) { return uint8_t(v >= 221 ? 255 : v + 35); };
        line(b.x + 1, b.y + 1, b.right() - 2, b.y + 1, {lift(fillC.r), lift(fillC.g), lift(fillC.b)});
        line(b.x + 1, b.bottom() - 2, b.right() - 2, b.bottom() - 2,
             {uint8_t(fillC.r / 2), uint8_t(fillC.g / 2), uint8_t(fillC.b / 2)});
        outline(b, border);
        int size = m.statusFont;
        int w = width(label, size);
        const int room = b.w - m.px(16);
        if (b.w >= 21 && w > room && w > 0) {
            size = std::max(12, size * room / w);
            w = width(label, size);
        }
        const int x = b.x + (b.w - w) / 2;
        if (hint) {
            const int hs = m.hintFont;
            // Centres label, a 3-pixel gap and hint vertically as one block.
            const int top = b.y + (b.h - (size + 3 + hs)) / 2;
            text(label, x, top, size, {255, 255, 255});
            text(hint, b.x + (b.w - width(hint, hs)) / 2, top + size + 3, hs, {205, 220, 240, 220});
        } else {
            text(label, x, b.y + (b.h - size) / 2, size, {255, 255, 255});
        }
    }

    // An information box; `main` empty shows `none` instead.
    void infoBox(const ModalRect& b, bool cloud, const std::string& title, const std::string& main,
                 const std::string& date, const std::string& none) {
        const ModalMetrics& m = l_.m;
        fill(b, {20, 26, 40});
        const int bar = std::max(4, m.px(4));
        // The coloured left bar tells the boxes apart: blue for the cloud backup, green for the
        // local saves.
        fill({b.x, b.y, bar, b.h}, cloud ? Rgba{65, 145, 235} : Rgba{65, 195, 125});
        outline(b, {45, 65, 95});
        const int tx = b.x + bar + m.px(12);
        const int ty = b.y + m.px(10);
        text(title, tx, ty, m.textFont, cloud ? Rgba{140, 190, 245} : Rgba{130, 215, 155});
        if (!main.empty()) {
            const int my = ty + m.textFont + m.px(6);
            text(main, tx, my, m.largeFont, {255, 255, 255});
            if (!date.empty()) text(date, tx, my + m.largeFont + m.px(4), m.smallFont, {165, 180, 205, 220});
        } else {
            text(none, tx, ty + m.textFont + m.px(10), m.largeFont, {175, 185, 200, 200});
        }
    }

private:
    SDL_Renderer* r_;
    const ModalLayout& l_;
};

const Rgba kGreen{32, 105, 52}, kGreenBorder{55, 175, 90};
const Rgba kBlue{26, 75, 135}, kBlueBorder{50, 130, 220};
const Rgba kRed{105, 35, 35}, kRedBorder{190, 60, 60};
const Rgba kGrey{42, 48, 62}, kGreyBorder{85, 98, 120};

void drawLocalBox(Painter& p, const ModalRect& box) {
    char title[128];
    // The localised title is a printf format whose %s receives the platform name; snprintf cuts
    // the result to 127 characters.
    std::snprintf(title, sizeof(title), text(cloudtext::kLocalBoxTitle).c_str(), "Linux");
    const std::string none = text(cloudtext::kNoLocalSave);
    // getLocalSavesSummary returns exactly the "no local save" text when no slot file opened.
    // Matching it passes an empty main text, so infoBox shows `none` in its muted style.
    const bool has = s_localSummary != none;
    const std::string date = s_localDate.empty() ? "" : text(cloudtext::kDatePrefix) + s_localDate;
    p.infoBox(box, false, title, has ? s_localSummary : "", date, none);
}

void drawFrame(Painter& p, const ModalLayout& l) {
    const ModalRect& d = l.dialog;
    // A translucent shadow offset 6 pixels down and right, drawn before the dialog body covers the
    // rest of it.
    p.fill({d.x + 6, d.y + 6, d.w, d.h}, {0, 0, 0, 160});
    p.fill(d, {16, 22, 34, 252});
    p.outline(d, {45, 62, 88});
    p.outline({d.x + 3, d.y + 3, d.w - 6, d.h - 6}, {190, 150, 60, 220});
    p.fill(l.header, {24, 34, 52});
    p.line(l.header.x, l.header.bottom(), l.header.right() - 1, l.header.bottom(), {190, 150, 60, 180});
    p.centred(text(cloudtext::kTitle), d.y + (l.m.header - l.m.titleFont) / 2 + 2, l.m.titleFont, {240, 205, 110});
    p.fill(l.closeBox, {38, 48, 68, 220});
    p.outline(l.closeBox, {110, 130, 165});
    const int xw = p.width("X", l.m.textFont);
    p.text("X", l.closeBox.x + (l.closeBox.w - xw) / 2, l.closeBox.y + (l.closeBox.h - l.m.textFont) / 2,
           l.m.textFont, {215, 225, 245});
}

void drawIntro(Painter& p, const ModalLayout& l, const Snapshot& s, bool configured) {
    const int X = l.m.textFont;
    p.centred(text(cloudtext::kIntro1), l.lines[0], X, {210, 225, 245, 220});
    p.centred(text(cloudtext::kIntro2), l.lines[1], X, {210, 225, 245, 220});
    drawLocalBox(p, l.localBox);
    std::string status = statusText(s);
    // With no status set, the text depends on whether a client is configured.
    if (status.empty()) status = text(configured ? cloudtext::kStatusDisconnected : cloudtext::kNoClientConfigured);
    // The status turns red only in the Failed state.
    const Rgba colour = s.state == CloudState::Failed ? Rgba{245, 90, 80} : Rgba{180, 200, 225};
    p.centred(status, l.lines[2], l.m.statusFont, colour);
    p.button(l.action1, text(cloudtext::kBtnConnect), "[ 1 / A ]", kGreen, kGreenBorder);
    p.button(l.cancel, text(cloudtext::kBtnClose), "[ ESC / B ]", kGrey, kGreyBorder);
}

void drawDevice(Painter& p, const ModalLayout& l, const Snapshot& s) {
    const int X = l.m.textFont, L = l.m.largeFont;
    p.centred(text(cloudtext::kDeviceStep1), l.lines[0], X, {215, 225, 245, 230});
    p.centred(s.device.verificationUrl, l.lines[1], L, {90, 175, 255});
    p.centred(text(cloudtext::kDeviceStep2), l.lines[2], X, {215, 225, 245, 230});
    p.fill(l.codeBox, {26, 36, 54});
    p.outline(l.codeBox, {215, 175, 65});
    // The user code is centred in codeBox at the font size that layoutDevice derived from the box
    // height.
    const int cw = p.width(s.device.userCode, l.codeFont);
    p.text(s.device.userCode, l.codeBox.x + (l.codeBox.w - cw) / 2, l.codeBox.y + (l.codeBox.h - l.codeFont) / 2,
           l.codeFont, {255, 220, 100});
    p.centred(text(cloudtext::kDeviceWaiting), l.lines[3], X, {175, 190, 210, 200});
    p.button(l.cancel, text(cloudtext::kBtnCancel), "[ ESC / B ]", {55, 42, 42}, {145, 75, 75});
}

void drawConfirm(Painter& p, const ModalLayout& l) {
    const ModalMetrics& m = l.m;
    p.fill(l.warningBox, {48, 24, 18});
    p.outline(l.warningBox, {220, 110, 40});
    const int x = l.warningBox.x + m.px(16);
    p.text(text(cloudtext::kRestoreWarnTitle), x, l.lines[0], m.textFont, {255, 195, 70});
    p.text(text(cloudtext::kRestoreWarn1), x, l.lines[1], m.largeFont, {240, 220, 215, 240});
    p.text(text(cloudtext::kRestoreWarn2), x, l.lines[2], m.largeFont, {240, 220, 215, 240});
    p.text(text(cloudtext::kRestoreWarn3), x, l.lines[3], m.largeFont, {255, 140, 120});
    p.button(l.action1, text(cloudtext::kBtnConfirm), "[ 1 / A ]", {130, 42, 35}, {225, 75, 65});
    p.button(l.cancel, text(cloudtext::kBtnCancel), "[ ESC / B ]", kGrey, kGreyBorder);
}

void drawConnected(Painter& p, const ModalLayout& l, const Snapshot& s) {
    p.centred(text(cloudtext::kStatusConnected), l.lines[0], l.m.statusFont, {75, 215, 120});
    // The date line appears only when the backup exists and has a modification text.
    const std::string date = s.backup.modifiedText.empty() ? "" : text(cloudtext::kDatePrefix) + s.backup.modifiedText;
    p.infoBox(l.cloudBox, true, text(cloudtext::kCloudBoxTitle), s.backup.exists ? s.backup.description : "",
              s.backup.exists ? date : "", text(cloudtext::kNoCloudBackup));
    drawLocalBox(p, l.localBox);
    // The condition is the same statusShown that layoutModal used, so lines[1] is set whenever
    // this draws.
    if (statusShown(s)) p.centred(statusText(s), l.lines[1], l.m.statusFont, {220, 235, 255});
    p.button(l.action1, text(cloudtext::kBtnUpload), "[ 1 / A ]", kGreen, kGreenBorder);
    p.button(l.action2, text(cloudtext::kBtnRestore), "[ 2 / X ]", kBlue, kBlueBorder);
    p.button(l.action3, text(cloudtext::kBtnDisconnect), "[ 3 / Y ]", kRed, kRedBorder);
    p.button(l.cancel, text(cloudtext::kBtnClose), "[ ESC / B ]", kGrey, kGreyBorder);
}

}  // namespace

// Reads the slot files from disk on the calling thread. drawCloudModal calls it when the state
// becomes Done.
void refreshLocalSummary() {
    s_localSummary = getLocalSavesSummary();
    s_localDate = getLocalSavesDate();
}

// Takes a fresh snapshot, so the targets follow the current state even if it changed after the
// last frame was drawn.
ModalLayout currentModalLayout() {
    if (s_lastW <= 0 || s_lastH <= 0) return {};
    const Snapshot s = takeSnapshot();
    return layoutModal(s_lastW, s_lastH, s.state, statusShown(s));
}

// The snapshot is taken once, and both the layout and every view draw from it. The output size is
// stored before the layout so later clicks use the same geometry.
void drawCloudModal(SDL_Renderer* renderer, int outW, int outH, bool clientConfigured) {
    const Snapshot s = takeSnapshot();
    // A finished upload or restore changed the saves: reread their summary.
    if (s.state != s_lastDrawnState && s.state == CloudState::Done) refreshLocalSummary();
    s_lastDrawnState = s.state;
    s_lastW = outW;
    s_lastH = outH;
    const ModalLayout l = layoutModal(outW, outH, s.state, statusShown(s));

    // Without blending, the alpha values in the colours would be ignored; the full-screen fill at
    // 215 dims the game behind the dialog.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Painter p(renderer, l);
    p.fill({0, 0, outW, outH}, {0, 0, 0, 215});
    drawFrame(p, l);
    switch (l.view) {
    case ModalView::Intro: drawIntro(p, l, s, clientConfigured); break;
    case ModalView::Device: drawDevice(p, l, s); break;
    case ModalView::Confirm: drawConfirm(p, l); break;
    case ModalView::Connected: drawConnected(p, l, s); break;
    }
}

}  // namespace vt::cloud
