// Frame presentation: the logical width, the bottom-bar extension, upload of
// the game's frame, letterbox, bezels, the touch overlay, the OSD box and the
// dialogs.
#include <cstring>

#include "BottomBar.h"
#include "DisplayLayout.h"
#include "GameLink.h"
#include "ModalLink.h"
#include "Platform.h"
#include "PlatformState.h"
#include "Screen.h"

namespace vt {

std::atomic<int> s_pendingAspectWidth{-1};
VM* s_lastVm = nullptr;

namespace {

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

void drawBezels(const Rect& game, int outW, int outH) {
    int mode = Platform::bezelMode();
    SDL_Texture* tex = mode == kBezelZare ? s_texBezelZare : mode == kBezelSlate ? s_texBezelSlate : nullptr;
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

void Platform::present() {
    if (!s_renderer) return;
    checkAspectWidth(s_lastVm);
    if (!s_screenTexture) return;

    extendStatusBar();
    uploadFrame();

    int outW = 0, outH = 0;
    outputSize(outW, outH);
    if (!s_gamepadTexturesLoaded) loadOverlayTextures();

    Rect game = letterboxRect(outW, outH, g_screenWidth, g_screenHeight);
    GamepadLayout layout = currentLayout(outW, outH);
    if (s_touchOverlayEnabled && layout.portrait) game = layout.game;

    // The picture is copied opaque over its rectangle: only the bars around
    // it are cleared to black, not the whole window.
    clearBars(game, outW, outH);

    drawBezels(game, outW, outH);
    SDL_Rect dst = sdlRect(game);
    SDL_RenderCopy(s_renderer, s_screenTexture, nullptr, &dst);
    // Switched off, the overlay is only its toggle button (the closed eye),
    // so a touch player can see where to bring the pad back.
    drawTouchOverlay(layout);

    drawOsd(outW, outH);

    if (modal::updaterPromptActive()) modal::updaterDrawModal(s_renderer, outW, outH);
    if (modal::cloudModalActive()) modal::cloudDrawModal(s_renderer, outW, outH);

    SDL_RenderPresent(s_renderer);
}

}  // namespace vt
