// The screen image the game paints into, and the Graphics objects' pixel targets.
#include "Screen.h"

#include "Object.h"

namespace vt {

uint32_t g_screenBuffer[kScreenBufferPixels];
int32_t g_screenWidth = 240;
int32_t g_screenHeight = 320;
GraphicsObj* g_screenGraphics = nullptr;

PixelTarget graphicsTarget(const GraphicsObj* g) {
    if (ImageObj* img = g->target) {
        // Negative sizes count as 0; an empty image, or a pixel store shorter than width * height
        // (say 30 pixels for 10x5), gives an empty target.
        const size_t need = size_t(img->width > 0 ? img->width : 0) * size_t(img->height > 0 ? img->height : 0);
        if (need == 0 || img->pixels.size() < need) return {};
        return {img->pixels.data(), img->width, img->height};
    }
    // The logical screen must fit the fixed buffer: 568x320 is 181760 pixels, well under the
    // capacity.
    if (g_screenWidth <= 0 || g_screenHeight <= 0 ||
        size_t(g_screenWidth) * size_t(g_screenHeight) > kScreenBufferPixels)
        return {};
    return {g_screenBuffer, g_screenWidth, g_screenHeight};
}

void resetClip(GraphicsObj* g) {
    g->cx = 0;
    g->cy = 0;
    // The sizes are read now, so a later change of the image or screen size does not move this
    // clip.
    if (g->target) {
        g->cw = g->target->width;
        g->ch = g->target->height;
    } else {
        g->cw = g_screenWidth;
        g->ch = g_screenHeight;
    }
}

GfxState graphicsState(const GraphicsObj* g) {
    GfxState s;
    s.tx = g->tx;
    s.ty = g->ty;
    s.cx = g->cx;
    s.cy = g->cy;
    s.cw = g->cw;
    s.ch = g->ch;
    s.color = g->color;
    return s;
}

}  // namespace vt
