// Baking the interface font: Debian's Inter SemiBold (OpenType, CFF outlines)
// and the DejaVu fallback both bake into the 1024 x 1024 atlas at 48 px.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "TextMetrics.h"
#include "UiFontBake.h"

namespace {

std::vector<uint8_t> readFile(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

struct Baked {
    int res = 0;
    std::vector<uint8_t> atlas = std::vector<uint8_t>(vt::kAtlasSize * vt::kAtlasSize);
    vt::BakedGlyph glyphs[vt::kBakedCharCount];
};

Baked bake(const std::vector<uint8_t>& font) {
    Baked b;
    b.res = vt::bakeUiFont(font.data(), font.size(), vt::kBakePixelHeight, b.atlas.data(), vt::kAtlasSize,
                           vt::kAtlasSize, b.glyphs);
    return b;
}

}  // namespace

TEST(FontBake, SystemFontsBakeEveryDrawableGlyph) {
    for (const char* path : {"/usr/share/fonts/opentype/inter/Inter-SemiBold.otf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
        std::vector<uint8_t> font = readFile(path);
        if (font.empty()) {
            ADD_FAILURE() << path << " missing (fonts-inter / fonts-dejavu-core)";
            continue;
        }
        Baked b = bake(font);
        EXPECT_GE(b.res, 1) << path;
        for (int c : {int('A'), int('g'), int('0'), 0xE7, 0xE3, 0xC9}) {  // ç, ã, É as Portuguese needs them
            const vt::BakedGlyph& g = b.glyphs[c - vt::kFirstBakedChar];
            EXPECT_GT(g.x1, g.x0) << path << " char " << c;
            EXPECT_GT(g.xadvance, 10.0f) << path << " char " << c;
        }
        // Measuring with the baked glyphs: the fixed space and a word.
        EXPECT_EQ(vt::ttfTextWidth(" ", 24, b.glyphs), 7);
        EXPECT_GT(vt::ttfTextWidth("A\xC3\xA7\xC3\xA3o", 24, b.glyphs), 40) << path;
    }
}

TEST(FontBake, RejectsWhatIsNoFont) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    EXPECT_LT(bake(png).res, 1);
    EXPECT_LT(bake({}).res, 1);
}
