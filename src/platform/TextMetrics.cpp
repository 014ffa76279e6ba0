// Text widths and glyph placement for the interface fonts.
#include "TextMetrics.h"

#include <cmath>

#include "Utf8.h"

namespace vt {

// Sums each code point's advance at the bake size, scaled by size / 48, and rounds up only once at
// the end. For example, at size 24 the scale is 0.5, so a space adds 7. nextUiCodepoint moves pos
// past each decoded code point. A code point outside 33..255 adds nothing, the same rule
// ttfGlyphQuad uses, so a measured width matches the drawn line. Glyph records are indexed from
// code point 32.
int ttfTextWidth(std::string_view text, int size, const BakedGlyph* glyphs) {
    if (text.empty()) return 0;
    const float s = size / kBakePixelHeight;
    float width = 0;
    for (size_t pos = 0; pos < text.size();) {
        uint32_t cp = nextUiCodepoint(text, pos);
        if (cp == ' ') {
            width += kSpaceAdvance * s;
        } else if (cp >= 33 && cp <= 255) {
            width += glyphs[cp - kFirstBakedChar].xadvance * s;
        }
    }
    return static_cast<int>(std::ceil(width));
}

// Counts bytes, not code points, and the first character takes a full size. For example, "abc" at
// size 10 with advance 8 gives 10 + 2 x 8 = 26.
int bitmapTextWidth(std::string_view text, int size, int advance) {
    if (text.empty()) return 0;
    if (advance < 1) advance = size;
    return size + static_cast<int>(text.size() - 1) * advance;
}

// The pen stays a float across calls, so rounding happens once per glyph and does not build up
// along the line. For example, at size 24 (scale 0.5) with top 100, the baseline is at 100 +
// 19.68. The target box is the atlas box scaled and offset from the pen and the baseline.
bool ttfGlyphQuad(uint32_t codepoint, float& pen, int top, int size, const BakedGlyph* glyphs, GlyphQuad& out) {
    const float s = size / kBakePixelHeight;
    if (codepoint == ' ') {
        pen += kSpaceAdvance * s;
        return false;
    }
    if (codepoint < 33 || codepoint > 255) return false;
    const BakedGlyph& g = glyphs[codepoint - kFirstBakedChar];
    const float baseline = top + size * kBaselineRatio;
    const int gw = g.x1 - g.x0, gh = g.y1 - g.y0;
    out.src = {g.x0, g.y0, gw, gh};
    out.dst = {static_cast<int>(std::round(s * g.xoff + pen)), static_cast<int>(std::round(s * g.yoff + baseline)),
               static_cast<int>(std::round(gw * s)), static_cast<int>(std::round(gh * s))};
    pen += s * g.xadvance;
    return true;
}

// Any byte outside 32..126 takes index 0, the space's cell. For example, 'A' (65) gives index 33,
// which is column 1, row 2.
void osdGlyphCell(unsigned char c, int& column, int& row) {
    int index = c >= 32 && c <= 126 ? c - 32 : 0;
    column = index % kOsdFontColumns;
    row = index / kOsdFontColumns;
}

// A side that divides to zero or less, such as a 0 x 0 size from a failed texture query, takes the
// default for that side alone.
CellSize osdCellSize(int textureW, int textureH) {
    CellSize c{textureW / kOsdFontColumns, textureH / kOsdFontRows};
    if (c.w <= 0) c.w = 22;
    if (c.h <= 0) c.h = 36;
    return c;
}

}  // namespace vt
