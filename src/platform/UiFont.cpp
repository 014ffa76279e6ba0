// The interface fonts: the TrueType UI font baked once into a glyph atlas,
// with the bitmap OSD font as its fallback; drawing and measuring text.
#include <vector>

#include "Platform.h"
#include "PlatformState.h"
#include "TextMetrics.h"
#include "UiFontBake.h"
#include "Utf8.h"
#include "boot_log.h"

namespace vt {

namespace {

// attempted stays set after a failure, so the bake is tried once per run. loaded becomes true only
// once the atlas texture exists.
struct TtfFont {
    bool attempted = false;  // one attempt per run
    bool loaded = false;
    SDL_Texture* atlas = nullptr;
    // Filled by bakeUiFont and indexed by code point minus 32, as in TextMetrics.
    BakedGlyph glyphs[kBakedCharCount];
};

TtfFont s_ttf;

SDL_Renderer* rendererOr(SDL_Renderer* r) { return r ? r : s_renderer; }

// Uses the same texture as loadBezelTextures, so the font image is loaded once whichever runs
// first.
bool ensureBitmapFont() {
    if (!s_texFontOsd) s_texFontOsd = loadRgbaTexture("font_osd");
    return s_texFontOsd != nullptr;
}

// Each byte takes one cell, drawn w x h and stepped right by advance (w when advance is 0 or
// less). The alpha set here stays on the shared texture until it is set again.
void drawBitmapText(SDL_Renderer* renderer, const std::string& text, int x, int y, int w, int h, uint8_t alpha,
                    int advance) {
    if (!ensureBitmapFont()) return;
    int texW = 0, texH = 0;
    SDL_QueryTexture(s_texFontOsd, nullptr, nullptr, &texW, &texH);
    const CellSize cell = osdCellSize(texW, texH);
    if (advance <= 0) advance = w;
    SDL_SetTextureAlphaMod(s_texFontOsd, alpha);
    for (size_t i = 0; i < text.size(); ++i) {
        int col = 0, row = 0;
        osdGlyphCell(static_cast<unsigned char>(text[i]), col, row);
        SDL_Rect src{col * cell.w, row * cell.h, cell.w, cell.h};
        SDL_Rect dst{x + advance * static_cast<int>(i), y, w, h};
        SDL_RenderCopy(renderer, s_texFontOsd, &src, &dst);
    }
}

}  // namespace

// A null renderer returns false without using up the attempt, so a later call with a renderer can
// still bake. Two asset paths are tried in turn.
bool initTtfFont(SDL_Renderer* renderer) {
    if (s_ttf.attempted) return s_ttf.loaded;
    if (!renderer) return false;  // not an attempt: nothing to bake into yet
    s_ttf.attempted = true;

    std::vector<uint8_t> file = Platform::readAsset("fonts/ui_font.ttf");
    if (file.empty()) file = Platform::readAsset("assets/fonts/ui_font.ttf");
    if (file.empty()) {
        boot_log("[Platform] ui_font.ttf nao encontrado, usando fonte bitmap OSD como fallback.\n");
        return false;
    }
    // A single channel of coverage for the whole 1024 x 1024 atlas.
    std::vector<uint8_t> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    int res = bakeUiFont(file.data(), file.size(), kBakePixelHeight, coverage.data(), kAtlasSize, kAtlasSize,
                         s_ttf.glyphs);
    // Any result below 1 counts as failure. Since attempted is already set, the bitmap font is
    // then used for the rest of the run.
    if (res < 1) {
        boot_log("[Platform] stbtt_BakeFontBitmap falhou (res=%d).\n", res);
        return false;
    }

    // White glyphs whose coverage is their alpha, so colour modulation tints them.
    std::vector<uint8_t> rgba(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage[i];
    }
    // The surface borrows `rgba`, so the texture has to be created before the vector goes out of
    // scope.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kAtlasSize, kAtlasSize, 32, kAtlasSize * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (!surf) return false;
    s_ttf.atlas = SDL_CreateTextureFromSurface(renderer, surf);
    SDL_FreeSurface(surf);
    if (!s_ttf.atlas) return false;
    SDL_SetTextureBlendMode(s_ttf.atlas, SDL_BLENDMODE_BLEND);
    s_ttf.loaded = true;
    boot_log("[Platform] Fonte TrueType UI (Inter SemiBold) inicializada com sucesso!\n");
    return true;
}

// attempted is not cleared, so after this call initTtfFont returns false and text falls back to
// the bitmap font.
void releaseUiFont() {
    if (s_ttf.atlas) SDL_DestroyTexture(s_ttf.atlas);
    s_ttf.atlas = nullptr;
    s_ttf.loaded = false;
}

// The bitmap fallback draws 0.6 x size wide cells, for example 12 x 20 at size 20. It applies
// alpha only, because the OSD texture is never colour-modulated.
void Platform::drawTextColored(SDL_Renderer* renderer, const std::string& text, int x, int y, int size, uint8_t r,
                               uint8_t g, uint8_t b, uint8_t alpha) {
    renderer = rendererOr(renderer);
    if (!renderer) return;
    if (!initTtfFont(renderer)) {
        drawBitmapText(renderer, text, x, y, static_cast<int>(size * 0.6), size, alpha, 0);
        return;
    }
    SDL_SetTextureColorMod(s_ttf.atlas, r, g, b);
    SDL_SetTextureAlphaMod(s_ttf.atlas, alpha);
    float pen = static_cast<float>(x);
    GlyphQuad q;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t cp = nextUiCodepoint(text, pos);
        // ttfGlyphQuad has already moved the pen for a space, so a skipped character still takes
        // up its place.
        if (!ttfGlyphQuad(cp, pen, y, size, s_ttf.glyphs, q)) continue;
        SDL_Rect src{q.src.x, q.src.y, q.src.w, q.src.h};
        SDL_Rect dst{q.dst.x, q.dst.y, q.dst.w, q.dst.h};
        SDL_RenderCopy(renderer, s_ttf.atlas, &src, &dst);
    }
}

// With the TrueType font, the line height is h, or w when h is 0 or less, and the text is drawn
// white. advance is used only by the bitmap font.
void Platform::drawText(SDL_Renderer* renderer, const std::string& text, int x, int y, int w, int h, uint8_t alpha,
                        int advance) {
    renderer = rendererOr(renderer);
    if (!renderer) return;
    if (initTtfFont(renderer)) {
        drawTextColored(renderer, text, x, y, h > 0 ? h : w, 255, 255, 255, alpha);
    } else {
        drawBitmapText(renderer, text, x, y, w, h, alpha, advance);
    }
}

// Tries the bake with the global renderer. Without one, glyphs baked earlier are still used, and
// only otherwise is the bitmap formula used.
int Platform::getTextWidth(const std::string& text, int size, int advance) {
    if (text.empty()) return 0;
    if (s_renderer && initTtfFont(s_renderer)) return ttfTextWidth(text, size, s_ttf.glyphs);
    if (s_ttf.loaded) return ttfTextWidth(text, size, s_ttf.glyphs);
    return bitmapTextWidth(text, size, advance);
}

}  // namespace vt
