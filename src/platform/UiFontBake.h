// Baking the interface font into a glyph atlas (stb_truetype), apart from
// any renderer so it can be tested alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TextMetrics.h"

namespace vt {

// Bakes characters 32..255 of the font file at `pixelHeight` into a one-byte
// coverage bitmap of w x h and fills kBakedCharCount glyph records. Returns
// stb_truetype's result: the first unused row when positive, a negative
// count of the glyphs that fitted when the atlas is too small, and below 1
// on failure (also for data that is no font).
int bakeUiFont(const uint8_t* fontData, size_t size, float pixelHeight, uint8_t* bitmap, int w, int h,
               BakedGlyph* glyphs);

}  // namespace vt
