// Frame presentation: the logical width, the bottom-bar extension, upload of
// the game's frame, letterbox, bezels, the touch overlay, the OSD box and the
// dialogs.
//
// Two savings keep a frame cheap. A frame whose pixels and surroundings
// (window size, bezel, touch pad, OSD, dialogs) are those already shown is
// not drawn again. And on the software renderer the game picture is scaled
// by our own nearest-neighbour scaler straight into the window surface,
// with SDL's sampling, instead of through SDL's per-pixel stretch; when
// only some of the game's rows changed, only the window rows showing them
// (and those under the touch pad) are rewritten.
#include <algorithm>
#include <cstring>

#include "BottomBar.h"
#include "DisplayLayout.h"
#include "FrameHistory.h"
#include "GameLink.h"
#include "HostTiming.h"
#include "ModalLink.h"
#include "NearestScaler.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"
#include "SurfaceBlend.h"

namespace vt {

std::atomic<int> s_pendingAspectWidth{-1};
VM* s_lastVm = nullptr;

namespace {

// What, besides the game's pixels, decides the picture in the window.
struct Scene {
    int outW = 0, outH = 0;
    Rect game;
    int screenW = 0, screenH = 0;
    SDL_Texture* bezel = nullptr;  // the bezel drawn, or none
    bool overlayEnabled = false;
    int heldDirection = 0;
    uint64_t heldButtons = 0;  // bit i: layout button i is held
    bool modal = false;
    // The window surface written by our own scaler (null: SDL's stretch).
    void* ownPixels = nullptr;
    bool operator==(const Scene&) const = default;
};

// The window surface our scaler writes into, with the mask that makes its
// pixels those SDL's stretch would have written there.
struct OwnTarget {
    SDL_Surface* surface = nullptr;
    uint32_t mask = 0;
};

FrameHistory s_history;  // the game frame last shown
NearestScaler s_scaler;
Scene s_shownScene;
bool s_sceneShown = false;  // s_shownScene is on the window
Rect s_shownOsd;            // the notice drawn over it, if any
bool s_ownStretchAllowed = true;
SDL_Renderer* s_checkedRenderer = nullptr;
bool s_softwareRenderer = false;
std::vector<uint8_t> s_rowWanted;  // per row of the game rectangle
// The window surface written directly during the present under way, if any.
OwnTarget s_drawingInto;
// The bars (black or bezel) as last drawn in full, laid out as the window
// surface: where the touch pad or a notice lay over them, a partial redraw
// puts them back from here instead of drawing the bezels again.
std::vector<uint32_t> s_barCache;
bool s_barCacheValid = false;

bool createScreenTexture(int width) {
    if (!s_renderer) return false;
    s_screenTexture =
        SDL_CreateTexture(s_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, kScreenHeight);
    if (!s_screenTexture) return false;
    SDL_SetTextureBlendMode(s_screenTexture, SDL_BLENDMODE_NONE);
    return true;
}

int currentTargetWidth() {
    int w = 0, h = 0;
    if (s_window) SDL_GetWindowSize(s_window, &w, &h);
    return determineTargetWidth(Platform::aspectMode(), s_window != nullptr, w, h);
}

SDL_Rect sdlRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The hosted game's status bar spans only its 240 middle columns: repeat it
// outwards on wide screens, unless the menu is up or the bar is not drawn.
// Any other game (one without the status-bar class) is shown as it painted.
void extendStatusBar() {
    const int W = g_screenWidth, H = g_screenHeight;
    if (!bottomBarApplies(W) || H < kBottomBarRows) return;
    if (!s_lastVm || !gameHasStatusBar(*s_lastVm)) return;
    if (isMenuModeActive(*s_lastVm)) return;
    if (!bottomBarHasContent(g_screenBuffer, W, H)) return;
    extendBottomBar(g_screenBuffer, W, H);
}

bool isSoftwareRenderer() {
    if (s_checkedRenderer != s_renderer) {
        s_checkedRenderer = s_renderer;
        SDL_RendererInfo info;
        s_softwareRenderer = SDL_GetRendererInfo(s_renderer, &info) == 0 &&
                             ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0);
    }
    return s_softwareRenderer;
}

// The software renderer draws into the window surface; our scaler may write
// the game rectangle there itself when the surface is a 32-bit RGB format
// and the rectangle lies inside it. A GPU renderer stretches for free.
OwnTarget ownTarget(int outW, int outH, const Rect& game) {
    if (!s_ownStretchAllowed || !s_window || !isSoftwareRenderer()) return {};
    if (game.empty() || game.x < 0 || game.y < 0 || game.x + game.w > outW || game.y + game.h > outH) return {};
    SDL_Surface* surface = SDL_GetWindowSurface(s_window);
    if (!surface || surface->w != outW || surface->h != outH || !surface->pixels) return {};
    switch (surface->format->format) {
    case SDL_PIXELFORMAT_ARGB8888: return {surface, 0xFFFFFFFFu};
    case SDL_PIXELFORMAT_RGB888: return {surface, 0x00FFFFFFu};  // SDL leaves the unused byte 0
    default: return {};
    }
}

uint64_t heldButtonBits(const GamepadLayout& layout) {
    uint64_t bits = 0;
    for (size_t i = 0; i < layout.buttons.size() && i < 64; ++i) {
        if (fingerHolds(s_dir, layout.buttons[i].keyCode)) bits |= uint64_t{1} << i;
    }
    return bits;
}

// Marks the game rectangle's rows that the touch overlay draws over and
// those the last frame's OSD notice covered: under both the picture must be
// redrawn, or they would blend over themselves (a notice drawn now over
// other rows lands on the clean picture). The parts reaching into the bars
// are listed in `repairs`; false when the bars cannot be put back.
bool markOverlayRows(const GamepadLayout& layout, const Rect& game, int outW, int outH, const Rect& osdBefore,
                     std::vector<uint8_t>& rows, std::vector<Rect>& repairs) {
    auto mark = [&](Rect r) {
        // What lies outside the output is never drawn.
        const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.w, outW), y1 = std::min(r.y + r.h, outH);
        if (x0 >= x1 || y0 >= y1) return true;
        for (int y = std::max(y0, game.y); y < std::min(y1, game.y + game.h); ++y) {
            rows[static_cast<size_t>(y - game.y)] = 1;
        }
        if (x0 < game.x || y0 < game.y || x1 > game.x + game.w || y1 > game.y + game.h) {
            if (!s_barCacheValid) return false;
            repairs.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        return true;
    };
    if (!mark(osdBefore)) return false;
    const int r = layout.dpadRadius;
    if ((s_overlay.dpadBase || s_overlay.dpadArrowActive) && r > 0 &&
        !mark({layout.dpadX - r, layout.dpadY - r, 2 * r, 2 * r})) {
        return false;
    }
    for (const TouchButtonDef& b : layout.buttons) {
        if (!touchTexture(b.texture)) continue;
        if (!mark(buttonRect(b))) return false;
        // The glow is drawn only behind a held button.
        if (s_overlay.btnGlow && fingerHolds(s_dir, b.keyCode) && !mark(buttonGlowRect(b))) return false;
    }
    return true;
}

uint32_t* surfaceRow(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

// Keeps the freshly drawn bars of the window surface for later repairs.
void captureBars(SDL_Surface* s, const Rect& game) {
    s_barCache.resize(static_cast<size_t>(s->w) * s->h);
    const BarRects bars = barRects(s->w, s->h, game);
    for (int i = 0; i < bars.count; ++i) {
        const Rect& b = bars.r[i];
        for (int y = b.y; y < b.y + b.h; ++y) {
            std::memcpy(&s_barCache[static_cast<size_t>(y) * s->w + b.x], surfaceRow(s, y) + b.x,
                        static_cast<size_t>(b.w) * 4);
        }
    }
    s_barCacheValid = true;
}

// Puts the bars back where `r` covers them (the game rectangle is redrawn
// by the scaler).
void repairBars(SDL_Surface* s, const Rect& r, const Rect& game) {
    auto copy = [&](int y, int x0, int x1) {
        if (x0 < x1) {
            std::memcpy(surfaceRow(s, y) + x0, &s_barCache[static_cast<size_t>(y) * s->w + x0],
                        static_cast<size_t>(x1 - x0) * 4);
        }
    };
    for (int y = r.y; y < r.y + r.h; ++y) {
        if (y < game.y || y >= game.y + game.h) {
            copy(y, r.x, r.x + r.w);
        } else {
            copy(y, r.x, std::min(r.x + r.w, game.x));
            copy(y, std::max(r.x, game.x + game.w), r.x + r.w);
        }
    }
}

// Scales the game frame into the window surface; `partial`: only rows that
// changed or lie under the touch overlay. Returns the rows written, or -1
// when the surface could not be written.
int scaleIntoSurface(const OwnTarget& t, const Rect& game, const GamepadLayout& layout, bool partial) {
    const int outW = t.surface->w, outH = t.surface->h;
    const int W = g_screenWidth, H = g_screenHeight;
    s_scaler.setSizes(W, H, game.w, game.h);
    if (!s_scaler.valid()) return -1;
    const uint8_t* wanted = nullptr;
    int rows = game.h;
    std::vector<Rect> repairs;
    if (partial) {
        s_rowWanted.assign(static_cast<size_t>(game.h), 0);
        if (!markOverlayRows(layout, game, outW, outH, s_shownOsd, s_rowWanted, repairs)) return -1;
        const std::vector<uint8_t>& changed = s_history.changedRows();
        const std::vector<int32_t>& source = s_scaler.rowSource();
        rows = 0;
        for (size_t y = 0; y < s_rowWanted.size(); ++y) {
            if (changed[static_cast<size_t>(source[y])]) s_rowWanted[y] = 1;
            rows += s_rowWanted[y];
        }
        wanted = s_rowWanted.data();
    }
    // Bars and bezels queued so far land first; the rest draws over the picture.
    SDL_RenderFlush(s_renderer);
    if (!partial) s_barCacheValid = false;
    if (SDL_MUSTLOCK(t.surface) && SDL_LockSurface(t.surface) != 0) return -1;
    if (partial) {
        for (const Rect& r : repairs) repairBars(t.surface, r, game);
    } else {
        captureBars(t.surface, game);
    }
    uint8_t* origin = static_cast<uint8_t*>(t.surface->pixels) + static_cast<size_t>(game.y) * t.surface->pitch +
                      static_cast<size_t>(game.x) * 4;
    s_scaler.scale(g_screenBuffer, W * 4, reinterpret_cast<uint32_t*>(origin), t.surface->pitch, t.mask, wanted);
    if (SDL_MUSTLOCK(t.surface)) SDL_UnlockSurface(t.surface);
    return rows;
}

void uploadFrame() {
    const int W = g_screenWidth, H = g_screenHeight;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(s_screenTexture, nullptr, &pixels, &pitch) == 0) {
        if (pitch == W * 4) {
            memcpy(pixels, g_screenBuffer, static_cast<size_t>(W) * H * 4);  // rows without padding: one copy
        } else {
            for (int y = 0; y < H; ++y) {
                memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, g_screenBuffer + y * W,
                       static_cast<size_t>(W) * 4);
            }
        }
        SDL_UnlockTexture(s_screenTexture);
    } else {
        SDL_UpdateTexture(s_screenTexture, nullptr, g_screenBuffer, W * 4);
    }
}

void clearBars(const Rect& game, int outW, int outH) {
    BarRects bars = barRects(outW, outH, game);
    if (bars.count == 0) return;
    SDL_Rect rects[4];
    for (int i = 0; i < bars.count; ++i) rects[i] = sdlRect(bars.r[i]);
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(s_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(s_renderer, rects, bars.count);
}

// The bezel texture of a bezel mode, or null for none (or not loaded).
SDL_Texture* bezelTexture(int mode) {
    return mode == kBezelZare ? s_texBezelZare : mode == kBezelSlate ? s_texBezelSlate : nullptr;
}

void drawBezels(const Rect& game, int outW, int outH) {
    int mode = Platform::bezelMode();
    SDL_Texture* tex = bezelTexture(mode);
    if (!bezelVisible(g_screenWidth, game, mode, tex != nullptr)) return;
    BezelRects b = bezelRects(game, outW, outH);
    SDL_Rect ls = sdlRect(b.leftSrc), ld = sdlRect(b.leftDst), rs = sdlRect(b.rightSrc), rd = sdlRect(b.rightDst);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(s_renderer, tex, &ls, &ld);
    SDL_RenderCopy(s_renderer, tex, &rs, &rd);
}

void drawTouchOverlay(const GamepadLayout& layout) {
    const int held = s_dir.touchHeldDirection;
    const int r = layout.dpadRadius;
    if (s_overlay.dpadBase && r > 0) {
        SDL_Rect dst{layout.dpadX - r, layout.dpadY - r, 2 * r, 2 * r};
        SDL_SetTextureAlphaMod(s_overlay.dpadBase, dpadAlpha(held != 0));
        SDL_RenderCopy(s_renderer, s_overlay.dpadBase, nullptr, &dst);
    }
    if (held != 0 && s_overlay.dpadArrowActive && r > 0) {
        ArrowQuad q = dpadArrowQuad(layout.dpadX, layout.dpadY, r, held);
        SDL_Rect dst = sdlRect(q.rect);
        SDL_SetTextureAlphaMod(s_overlay.dpadArrowActive, 255);
        SDL_RenderCopyEx(s_renderer, s_overlay.dpadArrowActive, nullptr, &dst, q.angle, nullptr, SDL_FLIP_NONE);
    }
    for (const TouchButtonDef& b : layout.buttons) {
        SDL_Texture* tex = touchTexture(b.texture);
        if (!tex) continue;
        bool pressed = fingerHolds(s_dir, b.keyCode);
        if (pressed && s_overlay.btnGlow) {
            SDL_Rect glow = sdlRect(buttonGlowRect(b));
            SDL_SetTextureAlphaMod(s_overlay.btnGlow, 220);
            SDL_RenderCopy(s_renderer, s_overlay.btnGlow, nullptr, &glow);
        }
        SDL_Rect dst = sdlRect(buttonRect(b));
        SDL_SetTextureAlphaMod(tex, buttonAlpha(b, pressed));
        SDL_RenderCopy(s_renderer, tex, nullptr, &dst);
    }
}

}  // namespace

void outputSize(int& w, int& h) {
    w = h = 0;
    if (s_renderer) SDL_GetRendererOutputSize(s_renderer, &w, &h);
    if ((w <= 0 || h <= 0) && s_window) SDL_GetWindowSize(s_window, &w, &h);
}

GamepadLayout currentLayout(int outW, int outH) {
    return calculateLayout(outW, outH, g_screenWidth, g_screenHeight, s_touchOverlayEnabled);
}

void applyAspectWidth(int width, VM* vm) {
    if (!onMainThread()) {
        s_pendingAspectWidth.exchange(width);
        return;
    }
    if (width != g_screenWidth) {
        g_screenWidth = width;
        g_screenHeight = kScreenHeight;
        if (s_renderer) {
            if (s_screenTexture) SDL_DestroyTexture(s_screenTexture);
            s_screenTexture = nullptr;
            createScreenTexture(width);
        }
    } else if (!s_screenTexture) {
        createScreenTexture(width);
    }
    if (vm) adaptGameToWidth(*vm);
}

void checkAspectWidth(VM* vm) {
    int pending = s_pendingAspectWidth.exchange(-1);
    if (pending > 0) {
        applyAspectWidth(pending, vm);
        return;
    }
    int target = currentTargetWidth();
    if (target != g_screenWidth || !s_screenTexture) applyAspectWidth(target, vm);
}

bool blendFillDirect(const SDL_Rect& r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    SDL_Surface* s = s_drawingInto.surface;
    if (!s) return false;
    // What the renderer has queued so far lies beneath.
    SDL_RenderFlush(s_renderer);
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    blendFillRect(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch, Rect{r.x, r.y, r.w, r.h},
                  BlendColour{red, green, blue, alpha}, s_drawingInto.mask == 0xFFFFFFFFu);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

void invalidatePresentation() { s_sceneShown = false; }

void resetPresentation() {
    s_sceneShown = false;
    s_barCacheValid = false;
    std::vector<uint32_t>().swap(s_barCache);
    s_shownOsd = Rect{};
    s_history.reset();
    s_checkedRenderer = nullptr;
}

void setOwnStretchAllowed(bool allowed) {
    s_ownStretchAllowed = allowed;
    s_sceneShown = false;
}

void notePresentEvent(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
        resetPresentation();
        return;
    }
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: invalidatePresentation(); break;
    default: break;
    }
}

void Platform::present() {
    HostTimer timer(HostPhase::Present);
    if (!s_renderer) return;
    checkAspectWidth(s_lastVm);
    if (!s_screenTexture) return;

    extendStatusBar();

    int outW = 0, outH = 0;
    outputSize(outW, outH);
    if (!s_gamepadTexturesLoaded) loadOverlayTextures();

    Rect game = letterboxRect(outW, outH, g_screenWidth, g_screenHeight);
    GamepadLayout layout = currentLayout(outW, outH);
    if (s_touchOverlayEnabled && layout.portrait) game = layout.game;

    const int changedRows = s_history.update(g_screenBuffer, g_screenWidth, g_screenHeight);
    const OwnTarget own = ownTarget(outW, outH, game);

    Scene scene;
    scene.outW = outW;
    scene.outH = outH;
    scene.game = game;
    scene.screenW = g_screenWidth;
    scene.screenH = g_screenHeight;
    const int bezel = Platform::bezelMode();
    SDL_Texture* bezelTex = bezelTexture(bezel);
    if (bezelVisible(g_screenWidth, game, bezel, bezelTex != nullptr)) scene.bezel = bezelTex;
    scene.overlayEnabled = s_touchOverlayEnabled;
    scene.heldDirection = s_dir.touchHeldDirection;
    scene.heldButtons = heldButtonBits(layout);
    const bool osd = osdShowing();
    scene.modal = modal::updaterPromptActive() || modal::cloudModalActive();
    scene.ownPixels = own.surface ? own.surface->pixels : nullptr;

    // The OSD fades and dialogs may change on their own: those frames are
    // always drawn, and so is the first frame after they are gone. Around a
    // notice the picture may still be redrawn in part.
    const bool sameScene = s_sceneShown && scene == s_shownScene && !scene.modal;
    if (sameScene && changedRows == 0 && !osd && s_shownOsd.empty()) {
        noteHostFrame(false, 0);
        return;  // the window already shows this
    }

    // The picture covers its rectangle opaque: only the bars around it are
    // cleared to black, not the whole window. Redrawing part of the picture
    // leaves the bars and bezels as they are.
    int scaled = -1;
    if (own.surface && sameScene) scaled = scaleIntoSurface(own, game, layout, true);
    if (scaled < 0) {
        s_barCacheValid = false;
        clearBars(game, outW, outH);
        drawBezels(game, outW, outH);
        if (own.surface) scaled = scaleIntoSurface(own, game, layout, false);
    }
    if (scaled < 0) {
        uploadFrame();
        SDL_Rect dst = sdlRect(game);
        SDL_RenderCopy(s_renderer, s_screenTexture, nullptr, &dst);
        scaled = game.h;
    }
    // Switched off, the overlay is only its toggle button (the closed eye),
    // so a touch player can see where to bring the pad back.
    drawTouchOverlay(layout);

    s_drawingInto = own;
    const Rect osdDrawn = drawOsd(outW, outH);
    s_drawingInto = OwnTarget{};

    if (modal::updaterPromptActive()) modal::updaterDrawModal(s_renderer, outW, outH);
    if (modal::cloudModalActive()) modal::cloudDrawModal(s_renderer, outW, outH);

    SDL_RenderPresent(s_renderer);
    s_shownScene = scene;
    s_shownOsd = osdDrawn;
    s_sceneShown = true;
    noteHostFrame(true, scaled);
}

}  // namespace vt
