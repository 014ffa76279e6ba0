// Software rasteriser of lcdui Graphics: colour, clip, rectangles, lines, triangles, images.
#include "Raster.h"

#include <algorithm>

#include "PixelSpans.h"

namespace vt {

namespace {

// The writable area: the clip intersected with the target, as the half-open
// box [x0, x1) x [y0, y1). Arithmetic is 64-bit so that no combination of
// translation, clip and coordinates can overflow.
struct Box {
    int64_t x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Box writableBox(const PixelTarget& t, const GfxState& s) {
    Box b;
    b.x0 = std::max<int64_t>(0, s.cx);
    b.y0 = std::max<int64_t>(0, s.cy);
    b.x1 = std::min<int64_t>(t.width, int64_t{s.cx} + s.cw);
    b.y1 = std::min<int64_t>(t.height, int64_t{s.cy} + s.ch);
    return b;
}

int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Fills target rows [y0, y1) between columns [x0, x1), already clipped.
void fillBox(const PixelTarget& t, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t color) {
    for (int64_t y = y0; y < y1; ++y) fillSpan(t.pixels + y * t.width + x0, size_t(x1 - x0), color);
}

}  // namespace

uint32_t colorFromRgb(int32_t rgb) {
    return static_cast<uint32_t>(rgb) | 0xFF000000u;
}

uint32_t colorFromComponents(int32_t r, int32_t g, int32_t b) {
    return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
           static_cast<uint32_t>(b & 0xFF);
}

int32_t colorForGet(uint32_t color) {
    return static_cast<int32_t>(color & 0x00FFFFFFu);
}

void setClip(GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h) {
    s.cx = clampToInt32(int64_t{x} + s.tx);
    s.cy = clampToInt32(int64_t{y} + s.ty);
    s.cw = w;
    s.ch = h;
}

void clipRect(GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h) {
    int64_t X = int64_t{x} + s.tx;
    int64_t Y = int64_t{y} + s.ty;
    int64_t nx = std::max<int64_t>(X, s.cx);
    int64_t ny = std::max<int64_t>(Y, s.cy);
    int64_t nw = std::max<int64_t>(0, std::min<int64_t>(X + w, int64_t{s.cx} + s.cw) - nx);
    int64_t nh = std::max<int64_t>(0, std::min<int64_t>(Y + h, int64_t{s.cy} + s.ch) - ny);
    s.cx = clampToInt32(nx);
    s.cy = clampToInt32(ny);
    s.cw = clampToInt32(nw);
    s.ch = clampToInt32(nh);
}

void translate(GfxState& s, int32_t dx, int32_t dy) {
    // Java int arithmetic: wraps on overflow.
    s.tx = wrapAdd(s.tx, dx);
    s.ty = wrapAdd(s.ty, dy);
}

void fillRect(const PixelTarget& t, const GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return;
    Box b = writableBox(t, s);
    int64_t X = int64_t{x} + s.tx;
    int64_t Y = int64_t{y} + s.ty;
    int64_t x0 = std::max(b.x0, X), x1 = std::min(b.x1, X + w);
    int64_t y0 = std::max(b.y0, Y), y1 = std::min(b.y1, Y + h);
    if (x0 >= x1 || y0 >= y1) return;
    fillBox(t, x0, y0, x1, y1, s.color);
}

void drawRect(const PixelTarget& t, const GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w < 0 || h < 0) return;
    // Java int arithmetic (wrapping), as the caller's own code would do.
    if (w == 0 || h == 0) {
        fillRect(t, s, x, y, wrapAdd(w, 1), wrapAdd(h, 1));
        return;
    }
    const int32_t xr = wrapAdd(x, w);
    const int32_t yb = wrapAdd(y, h);
    drawLine(t, s, x, y, xr, y);
    drawLine(t, s, xr, y, xr, yb);
    drawLine(t, s, xr, yb, x, yb);
    drawLine(t, s, x, yb, x, y);
}

namespace {

// The steps k in [0, len] at which a coordinate start + dir*k lies in [lo, hi);
// empty when first > last.
void stepsInside(int64_t start, int64_t dir, int64_t len, int64_t lo, int64_t hi, int64_t& first, int64_t& last) {
    if (dir > 0) {
        first = lo - start;
        last = hi - 1 - start;
    } else {
        first = start - hi + 1;
        last = start - lo;
    }
    first = std::max<int64_t>(first, 0);
    last = std::min(last, len);
}

// How often the walk has stepped along its minor axis after `steps` steps
// along the major one: floor((2*minor*steps + major) / (2*major)). The walk
// below steps along the major axis on every iteration, so this fixes its
// whole state. Products reach 2^67, hence 128 bits.
int64_t minorSteps(int64_t steps, int64_t major, int64_t minor) {
    if (major == 0) return 0;
    const __int128 num = __int128{2} * minor * steps + major;
    return static_cast<int64_t>(num / (__int128{2} * major));
}

}  // namespace

int64_t drawLine(const PixelTarget& t, const GfxState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Box b = writableBox(t, s);
    if (b.empty()) return 0;
    int64_t x = int64_t{x1} + s.tx, y = int64_t{y1} + s.ty;
    const int64_t ex = int64_t{x2} + s.tx, ey = int64_t{y2} + s.ty;
    // Every pixel of the line lies in the end points' bounding box.
    if (std::max(x, ex) < b.x0 || std::min(x, ex) >= b.x1 || std::max(y, ey) < b.y0 || std::min(y, ey) >= b.y1)
        return 0;
    const int64_t dx = x < ex ? ex - x : x - ex;
    const int64_t dy = -(y < ey ? ey - y : y - ey);
    const int64_t sx = x < ex ? 1 : -1;
    const int64_t sy = y < ey ? 1 : -1;

    // Only the stretch whose major coordinate lies inside the box can plot:
    // jump to its first step, with the error term the full walk would have
    // there, so the pixels are exactly those of the walk from the start.
    const bool xMajor = dx >= -dy;
    int64_t first = 0, last = 0, i = 0, j = 0;
    if (xMajor) {
        stepsInside(x, sx, dx, b.x0, b.x1, first, last);
        i = first;
        j = minorSteps(i, dx, -dy);
    } else {
        stepsInside(y, sy, -dy, b.y0, b.y1, first, last);
        j = first;
        i = minorSteps(j, -dy, dx);
    }
    if (first > last) return 0;
    x += sx * i;
    y += sy * j;
    int64_t err = static_cast<int64_t>(__int128{dx} * (j + 1) + __int128{dy} * (i + 1));

    int64_t walked = 0;
    for (int64_t n = last - first; n >= 0; --n) {
        ++walked;
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) t.pixels[y * t.width + x] = s.color;
        if (x == ex && y == ey) break;
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return walked;
}

void fillArc(const PixelTarget& t, const GfxState& s, int32_t x, int32_t y, int32_t w, int32_t h,
             int32_t startAngle, int32_t arcAngle) {
    fillRect(t, s, x, y, w, h);
}

namespace {

// Scans the box [bx0, bx1) x [by0, by1) with the three edge functions in the
// integer type W, wide enough that no product overflows.
template <typename W>
void scanTriangle(const PixelTarget& t, uint32_t color, const int64_t v[6], int64_t bx0, int64_t by0,
                  int64_t bx1, int64_t by1) {
    const W x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], x3 = v[4], y3 = v[5];
    const W area = (x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1);
    if (area == 0) return;
    // Pixels on an edge give an edge value of 0 and are filled for either winding.
    for (int64_t Y = by0; Y < by1; ++Y) {
        uint32_t* row = t.pixels + Y * t.width;
        for (int64_t X = bx0; X < bx1; ++X) {
            const W e12 = (W(X) - x1) * (y2 - y1) - (W(Y) - y1) * (x2 - x1);
            const W e31 = (W(X) - x3) * (y1 - y3) - (W(Y) - y3) * (x1 - x3);
            const W e23 = (W(X) - x2) * (y3 - y2) - (W(Y) - y2) * (x3 - x2);
            const bool inside =
                area < 0 ? (e12 <= 0 && e31 <= 0 && e23 <= 0) : (e12 >= 0 && e31 >= 0 && e23 >= 0);
            if (inside) row[X] = color;
        }
    }
}

}  // namespace

void fillTriangle(const PixelTarget& t, const GfxState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t x3, int32_t y3) {
    const int64_t v[6] = {int64_t{x1} + s.tx, int64_t{y1} + s.ty, int64_t{x2} + s.tx,
                          int64_t{y2} + s.ty, int64_t{x3} + s.tx, int64_t{y3} + s.ty};
    const int64_t minX = std::min({v[0], v[2], v[4]}), maxX = std::max({v[0], v[2], v[4]});
    const int64_t minY = std::min({v[1], v[3], v[5]}), maxY = std::max({v[1], v[3], v[5]});

    Box b = writableBox(t, s);
    const int64_t bx0 = std::max(b.x0, minX), bx1 = std::min(b.x1, maxX + 1);
    const int64_t by0 = std::max(b.y0, minY), by1 = std::min(b.y1, maxY + 1);
    if (bx0 >= bx1 || by0 >= by1) return;

    // Target coordinates are below 2^31; with every vertex within 2^30 of the
    // origin the edge products stay below 2^62 and 64 bits suffice.
    constexpr int64_t kSafe = int64_t{1} << 30;
    if (minX > -kSafe && maxX < kSafe && minY > -kSafe && maxY < kSafe)
        scanTriangle<int64_t>(t, s.color, v, bx0, by0, bx1, by1);
    else
        scanTriangle<__int128>(t, s.color, v, bx0, by0, bx1, by1);
}

void applyAnchor(int32_t anchor, int32_t w, int32_t h, int64_t& x, int64_t& y) {
    if (anchor & kAnchorHCenter)
        x -= w / 2;
    else if (anchor & kAnchorRight)
        x -= w;
    if (anchor & kAnchorVCenter)
        y -= h / 2;
    else if (anchor & kAnchorBottom)
        y -= h;
}

void drawImage(const PixelTarget& t, const GfxState& s, const uint32_t* src, int32_t srcW, int32_t srcH,
               int32_t x, int32_t y, int32_t anchor, bool srcOpaque) {
    if (srcW <= 0 || srcH <= 0) return;
    int64_t X = int64_t{x} + s.tx, Y = int64_t{y} + s.ty;
    applyAnchor(anchor, srcW, srcH, X, Y);
    Box b = writableBox(t, s);
    int64_t x0 = std::max(b.x0, X), x1 = std::min(b.x1, X + srcW);
    int64_t y0 = std::max(b.y0, Y), y1 = std::min(b.y1, Y + srcH);
    if (x0 >= x1) return;
    // An image drawn into itself: pixel by pixel in row order, so that a
    // pixel written early is what a later read sees, as always.
    const uint32_t* tEnd = t.pixels + int64_t{t.width} * t.height;
    if (src < tEnd && t.pixels < src + int64_t{srcW} * srcH) {
        for (int64_t dy = y0; dy < y1; ++dy) {
            const uint32_t* srow = src + (dy - Y) * srcW;
            uint32_t* drow = t.pixels + dy * t.width;
            for (int64_t dx = x0; dx < x1; ++dx) drow[dx] = blendPixel(srow[dx - X], drow[dx]);
        }
        return;
    }
    const size_t n = size_t(x1 - x0);
    for (int64_t dy = y0; dy < y1; ++dy) {
        const uint32_t* srow = src + (dy - Y) * srcW + (x0 - X);
        uint32_t* drow = t.pixels + dy * t.width + x0;
        // Every source pixel opaque: the composition is a plain copy.
        if (srcOpaque)
            copySpan(drow, srow, n);
        else
            blendSpan(drow, srow, n);
    }
}

}  // namespace vt
