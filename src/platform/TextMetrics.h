// Interface text geometry without a renderer: widths, the placement of each
// baked TrueType glyph, and the bitmap font's grid.
#pragma once

#include <cstdint>
#include <string_view>

#include "DisplayLayout.h"

namespace vt {

// One baked glyph, laid out as stb_truetype's stbtt_bakedchar: atlas box and
// placement at the bake size.
struct BakedGlyph {
    uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float xoff = 0, yoff = 0, xadvance = 0;
};

inline constexpr int kFirstBakedChar = 32;
inline constexpr int kBakedCharCount = 224;  // 32..255
inline constexpr float kBakePixelHeight = 48.0f;
inline constexpr int kAtlasSize = 1024;
// The space advances a fixed 14 pixels at the bake size; the font's own space
// is too wide for the dialogs' layout.
inline constexpr float kSpaceAdvance = 14.0f;
// The baseline sits this far down a line of height `size`.
inline constexpr float kBaselineRatio = 0.82f;

// Width of `text` at pixel size `size` with the TrueType glyphs (`glyphs`
// holds kBakedCharCount records), rounded up. Empty text gives 0.
int ttfTextWidth(std::string_view text, int size, const BakedGlyph* glyphs);

// Width with the bitmap fallback: size + (bytes - 1) x advance, advance being
// size when below 1. Empty text gives 0.
int bitmapTextWidth(std::string_view text, int size, int advance);

// Placement of one code point of a TrueType line. `pen` is the x position,
// advanced here; `top` is the line's top. Returns false when nothing is drawn
// (a space, which still advances, or a code point outside 33..255, which
// does not).
struct GlyphQuad {
    Rect src, dst;
};
bool ttfGlyphQuad(uint32_t codepoint, float& pen, int top, int size, const BakedGlyph* glyphs, GlyphQuad& out);

// The bitmap font's grid: 16 columns by 6 rows for ASCII 32..126; every other
// byte shows the space's cell.
inline constexpr int kOsdFontColumns = 16;
inline constexpr int kOsdFontRows = 6;
void osdGlyphCell(unsigned char c, int& column, int& row);

// Cell size of the bitmap font image; 22 x 36 when a side is unknown.
struct CellSize {
    int w = 0, h = 0;
};
CellSize osdCellSize(int textureW, int textureH);

}  // namespace vt
