// The stb_truetype implementation (Debian's libstb-dev header), compiled once.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "UiFontBake.h"

namespace vt {

int bakeUiFont(const uint8_t* fontData, size_t size, float pixelHeight, uint8_t* bitmap, int w, int h,
               BakedGlyph* glyphs) {
    // stb_truetype trusts its input; at least make sure this is a font file
    // (TrueType or OpenType/CFF outlines) before handing it over.
    if (!fontData || size < 12) return -1;
    const uint32_t tag = uint32_t(fontData[0]) << 24 | uint32_t(fontData[1]) << 16 | uint32_t(fontData[2]) << 8 |
                         fontData[3];
    if (tag != 0x00010000u && tag != 0x4F54544Fu /* OTTO */ && tag != 0x74727565u /* true */) return -1;
    stbtt_bakedchar baked[kBakedCharCount];
    int res = stbtt_BakeFontBitmap(fontData, 0, pixelHeight, bitmap, w, h, kFirstBakedChar, kBakedCharCount, baked);
    for (int i = 0; i < kBakedCharCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        glyphs[i] = {b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance};
    }
    return res;
}

}  // namespace vt
