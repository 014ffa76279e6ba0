// Software rasteriser of lcdui Graphics: pure drawing over a 0xAARRGGBB pixel span.
#pragma once

#include <cstdint>

namespace vt {

// A drawing target: width x height pixels, row-major, stride = width.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// The drawing state a Graphics object carries. The clip is in target
// coordinates (translation already applied); colour is always opaque.
struct GfxState {
    int32_t tx = 0, ty = 0;
    int32_t cx = 0, cy = 0, cw = 240, ch = 320;
    uint32_t color = 0xFF000000u;
};

// Anchor bits of Graphics.drawImage.
enum Anchor : int32_t {
    kAnchorHCenter = 1,
    kAnchorVCenter = 2,
    kAnchorLeft = 4,
    kAnchorRight = 8,
    kAnchorTop = 16,
    kAnchorBottom = 32,
    kAnchorBaseline = 64,
};

// setColor(int): the alpha byte passed is ignored.
uint32_t colorFromRgb(int32_t rgb);
// setColor(int, int, int): components are masked to 8 bits, never rejected.
uint32_t colorFromComponents(int32_t r, int32_t g, int32_t b);
// getColor(): the colour without its alpha byte.
int32_t colorForGet(uint32_t color);

// setClip: taken as given, not intersected with anything.
void setClip(GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h);
// clipRect: intersects the clip with (x, y, w, h); an empty result keeps the
// larger origin and a width or height of 0.
void clipRect(GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h);
void translate(GfxState& s, int32_t dx, int32_t dy);

// Composes one source pixel over a destination pixel: alpha 0 keeps the
// destination, 255 replaces it, anything else blends each colour channel as
// (s*a + d*(255-a)) / 255 (truncating) and gives an opaque result.
inline uint32_t blendPixel(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src;
    uint32_t na = 255 - a;
    uint32_t r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na) / 255;
    uint32_t g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na) / 255;
    uint32_t b = ((src & 0xFF) * a + (dst & 0xFF) * na) / 255;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The opaque primitives. Coordinates are in the caller's (translated) space;
// every pixel written lies inside both the clip and the target.
void fillRect(const PixelTarget& t, const GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h);
void drawRect(const PixelTarget& t, const GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h);
// drawLine walks only the stretch of the line that can reach the clip and
// returns how many points it visited (at most the clip's larger side), with
// the same pixels as a walk over the whole line.
int64_t drawLine(const PixelTarget& t, const GfxState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The angles are ignored: the arc is its bounding rectangle.
void fillArc(const PixelTarget& t, const GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h,
             int32_t startAngle, int32_t arcAngle);
void fillTriangle(const PixelTarget& t, const GfxState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t x3, int32_t y3);

// Moves (x, y) from the anchor point to the top-left corner of a w x h box.
// HCENTER wins over RIGHT and VCENTER over BOTTOM; other bits do nothing.
void applyAnchor(int32_t anchor, int32_t w, int32_t h, int64_t& x, int64_t& y);

// Draws a srcW x srcH image (row-major, stride srcW) with alpha composition.
// srcOpaque promises that every source pixel has alpha 255, which makes the
// draw a row copy; the pixels are the same either way.
void drawImage(const PixelTarget& t, const GfxState& s, const uint32_t* src, int32_t srcW, int32_t srcH,
               int32_t x, int32_t y, int32_t anchor, bool srcOpaque = false);

}  // namespace vt
