// Blended rectangle fills over plain pixel buffers.
#include "SurfaceBlend.h"

#include <algorithm>
#include <cstddef>

namespace vt {

void blendFillRect(uint32_t* pixels, int width, int height, int pitch, const Rect& r, BlendColour c, bool alphaByte) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t a = c.a, inva = 255 - a;
    const uint32_t pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = row[x];
            const uint32_t rr = ((p >> 16) & 0xFF) * inva / 255 + pr;
            const uint32_t gg = ((p >> 8) & 0xFF) * inva / 255 + pg;
            const uint32_t bb = (p & 0xFF) * inva / 255 + pb;
            const uint32_t aa = alphaByte ? ((p >> 24) * inva / 255 + a) << 24 : 0;
            row[x] = aa | (rr << 16) | (gg << 8) | bb;
        }
    }
}

}  // namespace vt
