// The update prompt: input handling and drawing with SDL, on the main thread,
// from a copy of the updater's shared state taken once per call.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "Platform.h"
#include "PromptLayout.h"
#include "UpdateTexts.h"
#include "Updater.h"
#include "UpdaterShared.h"
#include "version.h"

namespace vt {

namespace {

using namespace updater;

// Alpha defaults to 255, so three-value initialisers like {18, 55, 80} are opaque.
struct Colour {
    uint8_t r, g, b, a = 255;
};

// Hit rectangles of the last drawn frame; all empty until the first draw and
// after a dismissal.
PromptLayout s_layout;
// Until a frame has been drawn, handleClick ignores clicks, because there are no rectangles to
// test.
bool s_layoutValid = false;

// Converts the layout's Rect into an SDL_Rect and draws with the colour's alpha. Translucency
// requires the blend mode set in drawModal.
void fill(SDL_Renderer* ren, const Rect& r, Colour c) {
    SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, c.a);
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(ren, &sr);
}

void outline(SDL_Renderer* ren, const Rect& r, Colour c) {
    SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, c.a);
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderDrawRect(ren, &sr);
}

void text(SDL_Renderer* ren, const std::string& s, int x, int y, int size, Colour c) {
    Platform::drawTextColored(ren, s, x, y, size, c.r, c.g, c.b, c.a);
}

int width(const std::string& s, int size) { return Platform::getTextWidth(s, size, 0); }

// Uses integer centring; text wider than `within` starts to its left. With x=100, w=300 and a text
// 120 wide, the text starts at 190.
void centredText(SDL_Renderer* ren, const Rect& within, const std::string& s, int y, int size, Colour c) {
    text(ren, s, within.x + (within.w - width(s, size)) / 2, y, size, c);
}

// `top` and `bottom` are one-pixel highlight and shade lines just inside the edge. `hint` is the
// key reminder under the label.
struct ButtonStyle {
    Colour fill, top, bottom, edge;
    const char* hint;
};

const ButtonStyle kConfirmStyle{{18, 55, 80}, {53, 90, 115}, {9, 27, 40}, {45, 190, 240}, "[ A / ENTER ]"};
const ButtonStyle kRestartStyle{{18, 68, 38}, {53, 103, 73}, {9, 34, 19}, {45, 210, 110}, "[ A / ENTER ]"};
const ButtonStyle kCancelStyle{{48, 20, 26}, {83, 55, 61}, {24, 10, 13}, {175, 65, 75}, "[ ESC / B ]"};

// The label size comes from buttonLabelSize, given the button width and the label's width at the
// normal label size. Label and hint are stacked with a 4-pixel gap and centred as a pair. With
// h=60, size 20 and hint 12, the pair is 36 high and starts 12 below the top.
void drawButton(SDL_Renderer* ren, const PromptLayout& l, const Rect& b, const std::string& label,
                const ButtonStyle& st) {
    fill(ren, b, st.fill);
    fill(ren, {b.x + 1, b.y + 1, b.w - 2, 1}, st.top);
    fill(ren, {b.x + 1, b.bottom() - 2, b.w - 2, 1}, st.bottom);
    outline(ren, b, st.edge);
    const int size = buttonLabelSize(l, b.w, width(label, l.m.label));
    const int pair = size + 4 + l.m.hint;
    const int top = b.y + (b.h - pair) / 2;
    centredText(ren, b, label, top, size, {255, 255, 255});
    centredText(ren, b, st.hint, top + size + 4, l.m.hint, {205, 220, 240, 220});
}

void drawFrame(SDL_Renderer* ren, const PromptLayout& l) {
    const Rect& d = l.dialog;
    // The shadow is offset 6 pixels and drawn first, so the dialog covers all of it except its
    // right and bottom edges.
    fill(ren, {d.x + 6, d.y + 6, d.w, d.h}, {0, 0, 0, 170});
    fill(ren, d, {15, 20, 30, 252});
    outline(ren, d, {50, 70, 95});
    outline(ren, {d.x + 4, d.y + 4, d.w - 8, d.h - 8}, {190, 150, 60, 220});
    fill(ren, l.header, {24, 34, 52});
    fill(ren, {l.header.x, l.header.bottom(), l.header.w, 1}, {190, 150, 60, 200});
    // Drawn only when the layout gives the close box a non-empty rectangle.
    if (!l.closeBox.empty()) {
        fill(ren, l.closeBox, {38, 48, 68, 220});
        outline(ren, l.closeBox, {110, 130, 165});
        centredText(ren, l.closeBox, "X", l.closeBox.y + (l.closeBox.h - l.m.small) / 2, l.m.small,
                    {215, 225, 245});
    }
}

void drawTitle(SDL_Renderer* ren, const PromptLayout& l, UpdateStr id, int lang) {
    centredText(ren, l.dialog, updateText(id, lang), l.titleY, l.m.title, {240, 205, 110});
}

void drawUpdateAvailable(SDL_Renderer* ren, const PromptLayout& l, const PromptSnapshot& snap, int lang) {
    const PromptMetrics& m = l.m;
    drawTitle(ren, l, UpdateStr::UpdateTitle, lang);
    fill(ren, l.versionBox, {18, 28, 44});
    outline(ren, l.versionBox, {65, 135, 195});
    // This must stay identical to the text measured in drawModal, since the layout was sized from
    // that width.
    const std::string change = std::string(kVersion) + "  ->  " + snap.tagName;
    centredText(ren, l.versionBox, change, l.versionBox.y + (l.versionBox.h - m.big) / 2, m.big, {180, 225, 255});

    fill(ren, l.warningBox, {28, 22, 14, 240});
    outline(ren, l.warningBox, {185, 135, 45});
    // The accent stripe on the left edge scales with m.s; the +1 keeps it at least one pixel wide.
    fill(ren, {l.warningBox.x, l.warningBox.y, static_cast<int>(4 * m.s) + 1, l.warningBox.h}, {240, 185, 60});
    centredText(ren, l.dialog, updateText(UpdateStr::ImportantNotice, lang), l.warnHeadY, m.margin, {255, 200, 75});
    centredText(ren, l.dialog, updateText(UpdateStr::SaveFirst, lang), l.warnLine1Y, m.text, {240, 230, 220, 240});
    centredText(ren, l.dialog, updateText(UpdateStr::WillRestart, lang), l.warnLine2Y, m.text, {255, 145, 125, 240});

    drawButton(ren, l, l.confirm, updateText(UpdateStr::UpdateButton, lang), kConfirmStyle);
    drawButton(ren, l, l.cancel, updateText(UpdateStr::CancelButton, lang), kCancelStyle);
}

void drawDownloading(SDL_Renderer* ren, const PromptLayout& l, const PromptSnapshot& snap, int lang) {
    const PromptMetrics& m = l.m;
    drawTitle(ren, l, UpdateStr::DownloadingTitle, lang);
    centredText(ren, l.dialog, snap.assetName, l.contentY, m.text, {215, 230, 250, 240});
    fill(ren, l.progressBar, {10, 14, 20});
    outline(ren, l.progressBar, {70, 100, 135});
    // The clamp keeps the filled part inside the bar's outline. With a bar 404 wide and p = 0.5,
    // the fill is 200 wide.
    const float p = std::clamp(snap.progress, 0.0f, 1.0f);
    const Rect done{l.progressBar.x + 2, l.progressBar.y + 2, static_cast<int>((l.progressBar.w - 4) * p),
                    l.progressBar.h - 4};
    // At zero progress the width is 0, and the fill is skipped.
    if (!done.empty()) fill(ren, done, {0, 215, 255});
    centredText(ren, l.dialog, progressText(snap.downloaded, snap.total, snap.progress), l.progressTextY, m.text,
                {255, 255, 255});
    centredText(ren, l.dialog, updateText(UpdateStr::PleaseWait, lang), l.waitTextY, m.small, {175, 190, 215, 200});
}

void drawInstalled(SDL_Renderer* ren, const PromptLayout& l, int lang) {
    drawTitle(ren, l, UpdateStr::CompleteTitle, lang);
    centredText(ren, l.dialog, updateText(UpdateStr::InstalledOk, lang), l.contentY, l.m.text, {255, 255, 255});
    centredText(ren, l.dialog, updateText(UpdateStr::RestartToApply, lang), l.line2Y, l.m.text,
                {200, 220, 245, 220});
    drawButton(ren, l, l.confirm, updateText(UpdateStr::RestartButton, lang), kRestartStyle);
}

void drawFailed(SDL_Renderer* ren, const PromptLayout& l, const PromptSnapshot& snap, int lang) {
    drawTitle(ren, l, UpdateStr::NoticeTitle, lang);
    // The controller's status text is shown as it is, in any interface language. The translated
    // fallback appears only when the status is empty.
    const std::string line = snap.status.empty() ? updateText(UpdateStr::CouldNotComplete, lang) : snap.status;
    centredText(ren, l.dialog, line, l.contentY, l.m.text, {255, 255, 255});
    drawButton(ren, l, l.cancel, updateText(UpdateStr::CloseButton, lang), kCancelStyle);
}

}  // namespace

// The saved rectangles are cleared so that a click after dismissal cannot hit a button from the
// last frame.
void Updater::dismissPrompt() {
    dismissPromptState();
    s_layout = PromptLayout{};
    s_layoutValid = false;
}

// While the prompt is shown it returns true even for keys with no action, so the game never
// receives them.
bool Updater::handleInput(int key) {
    if (!isPromptActive()) return false;
    switch (promptKeyAction(key)) {
    case PromptAction::Dismiss: dismissPrompt(); break;
    case PromptAction::Confirm: confirmUpdate(); break;
    case PromptAction::None: break;
    }
    return true;
}

void Updater::handleClick(int x, int y) {
    if (!isPromptActive() || !s_layoutValid) return;
    // Tests the last drawn layout against the current state, which a worker may have changed since
    // that frame.
    switch (promptClickAction(s_layout, getState(), x, y)) {
    case PromptAction::Dismiss: dismissPrompt(); break;
    case PromptAction::Confirm: confirmUpdate(); break;
    case PromptAction::None: break;
    }
}

void Updater::drawModal(SDL_Renderer* ren, int w, int h) {
    if (!ren) return;
    // A single copy per frame, so every part of this frame shows the same state.
    const PromptSnapshot snap = takeSnapshot();
    if (!snap.promptActive) return;
    const int lang = promptLanguage();
    const int state = promptDrawState(snap.state);

    // Needed for the alpha values of the dimming, the shadow and the translucent colours to take
    // effect.
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
    fill(ren, {0, 0, w, h}, {0, 0, 0, 205});

    // The version line is measured only for an offer; other layouts get a width of 0.
    const int versionWidth = state == UpdateAvailable
                                 ? width(std::string(kVersion) + "  ->  " + snap.tagName, promptMetrics(w, h).big)
                                 : 0;
    // The layout is rebuilt every frame, so a window resize takes effect at the next draw, and
    // clicks use what was drawn last.
    s_layout = layoutPrompt(state, w, h, versionWidth);
    s_layoutValid = true;
    drawFrame(ren, s_layout);

    switch (state) {
    case UpdateAvailable: drawUpdateAvailable(ren, s_layout, snap, lang); break;
    case Downloading: drawDownloading(ren, s_layout, snap, lang); break;
    case Installed: drawInstalled(ren, s_layout, lang); break;
    case CheckFailed:
    case DownloadFailed: drawFailed(ren, s_layout, snap, lang); break;
    // Any other state (Idle, Checking, UpToDate) draws only the dimming and the empty frame.
    default: break;
    }
}

}  // namespace vt
