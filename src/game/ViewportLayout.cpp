// Layout values of the widescreen adaptation and its pixel work.
#include "ViewportLayout.h"

#include <algorithm>
#include <cstring>

namespace vt {

// Builds the ordered write list for a W x H logical screen; for 568 x 320, barY is 287, bsL is
// 276, bs.m is 143 and rpg/f.d is 73. The ReadBsL step comes before the Int write of bs.l so that
// ShiftDi moves di by the new bs.l minus the old one, 276 - 112 = 164 from the default layout.
// CallBsH runs only after the bs fields it may read are set.
std::vector<ViewportStep> viewportSteps(int32_t W, int32_t H) {
    using S = ViewportStep;
    // Top row of the bar band, 33 pixels above the bottom edge.
    const int32_t barY = H - 33;
    // Left edge that centres a 16-pixel-wide item; ShiftDi reuses it as the new bs.l.
    const int32_t bsL = (W - 16) / 2;
    return {
        {S::Int, "rpg/a", "var_int_a", W},
        {S::Int, "rpg/a", "var_int_b", H},
        {S::Int, "rpg/a", "c", W / 2},
        {S::Int, "rpg/a", "d", H / 2},
        {S::Int, "f", "e", W},
        {S::Int, "f", "g", H},
        {S::Int, "f", "f", H},
        {S::ReadBsL, "bs", "l", 0},
        {S::Int, "bs", "j", W},
        {S::Int, "bs", "k", barY},
        {S::Int, "bs", "l", bsL},
        {S::Int, "bs", "m", barY / 2},
        {S::Byte, "bs", "c", 115},
        {S::Byte, "bs", "var_byte_c", 115},
        {S::Byte, "bs", "d", 49},
        {S::Byte, "bs", "var_byte_d", 49},
        {S::CallBsH, "bs", "h:()V", 0},
        {S::ShiftDi, "di", nullptr, bsL},
        {S::Int, "rpg/f", "a", W - 10},
        {S::Int, "rpg/f", "b", W - 10},
        {S::Int, "rpg/f", "c", 5},
        {S::Int, "rpg/f", "d", (H - 174) / 2},
        {S::Int, "rpg/f", "e", W - 10},
        {S::Int, "rpg/f", "f", W - 20},
        {S::Int, "rpg/f", "g", W - 30},
        {S::Int, "rpg/f", "h", W - 20},
        {S::Int, "rpg/d", "e_", W - 10},
        {S::Int, "rpg/d", "f_", W - 10},
        {S::Int, "rpg/d", "var_int_i", W - 26},
    };
}

// Negative target sizes clamp to 0, giving an empty image.
std::vector<uint32_t> resizeKeepTopLeft(const std::vector<uint32_t>& pixels, int32_t oldW, int32_t oldH,
                                        int32_t newW, int32_t newH) {
    newW = std::max(newW, 0);
    newH = std::max(newH, 0);
    std::vector<uint32_t> out(size_t(newW) * size_t(newH), 0);
    // A store that does not match its stated size contributes nothing.
    if (oldW <= 0 || oldH <= 0 || pixels.size() < size_t(oldW) * size_t(oldH)) return out;
    // Only the overlap is copied; growing 240 x 320 to 568 x 320 copies 240 pixels per row and
    // leaves columns 240 to 567 at 0.
    const int32_t w = std::min(oldW, newW), h = std::min(oldH, newH);
    if (w <= 0 || h <= 0) return out;
    for (int32_t y = 0; y < h; ++y)
        memcpy(out.data() + size_t(y) * size_t(newW), pixels.data() + size_t(y) * size_t(oldW), size_t(w) * 4);
    return out;
}

// The framed panel fills the inside at inset 3, then draws three nested outlines at insets 0, 1
// and 2, grey on the outer and inner ones and gold between them.
void drawDfPanel(const PixelTarget& t, GfxState& s, bool plain) {
    const int32_t W = t.width;
    s.color = colorFromRgb(0);
    if (plain) {
        fillRect(t, s, 0, 0, W, kDfPanelHeight);
        return;
    }
    fillRect(t, s, 3, 3, W - 6, 31);
    s.color = colorFromRgb(0x3F3F3F);
    drawRect(t, s, 0, 0, W - 1, 36);
    drawRect(t, s, 2, 2, W - 5, 32);
    s.color = colorFromRgb(0x9F7F3F);
    drawRect(t, s, 1, 1, W - 3, 34);
}

}  // namespace vt
