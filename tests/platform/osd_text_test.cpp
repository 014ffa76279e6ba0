// Interface text: UTF-8 decoding, widths, glyph placement and the OSD box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OsdLayout.h"
#include "TextMetrics.h"
#include "Utf8.h"

namespace {

std::vector<uint32_t> decode(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t pos = 0; pos < s.size();) out.push_back(vt::nextUiCodepoint(s, pos));
    return out;
}

// Glyphs whose advance is their code point's low byte / 4, to tell them apart.
std::vector<vt::BakedGlyph> fakeGlyphs() {
    std::vector<vt::BakedGlyph> g(vt::kBakedCharCount);
    for (int i = 0; i < vt::kBakedCharCount; ++i) {
        g[i] = {uint16_t(i), 10, uint16_t(i + 20), 40, 1.0f, -30.0f, (i + 32) / 4.0f};
    }
    return g;
}

}  // namespace

TEST(Utf8, LenientDecoding) {
    EXPECT_EQ(decode("A\xC3\xA7\xC3\xA3o"), (std::vector<uint32_t>{'A', 0xE7, 0xE3, 'o'}));  // "Ação"
    EXPECT_EQ(decode("\xE2\x82\xAC"), (std::vector<uint32_t>{0x20AC}));
    // A four-byte sequence is four code points, one per byte.
    EXPECT_EQ(decode("\xF0\x9F\x98\x80"), (std::vector<uint32_t>{0xF0, 0x9F, 0x98, 0x80}));
    // Leads without enough bytes after them stand for themselves.
    EXPECT_EQ(decode("a\xC3"), (std::vector<uint32_t>{'a', 0xC3}));
    EXPECT_EQ(decode("\xE2\x82"), (std::vector<uint32_t>{0xE2, 0x82}));
    // Continuation bytes are not checked.
    EXPECT_EQ(decode("\xC3" "A"), (std::vector<uint32_t>{0xC1}));
}

TEST(TextMetrics, TrueTypeWidths) {
    auto g = fakeGlyphs();
    EXPECT_EQ(vt::ttfTextWidth("", 24, g.data()), 0);
    EXPECT_EQ(vt::ttfTextWidth(" ", 24, g.data()), 7);
    EXPECT_EQ(vt::ttfTextWidth("  ", 20, g.data()), 12);  // 2 x 5.83, rounded up
    // At 24 px: 'A' 65/4 x 0.5 = 8.125, 'B' 8.25, "ç" 231/4 x 0.5 = 28.875; code
    // points outside 32..255 add nothing. 45.25 rounds up to 46.
    EXPECT_EQ(vt::ttfTextWidth("AB\xC3\xA7\xE2\x82\xAC", 24, g.data()), 46);
}

TEST(TextMetrics, BitmapFallbackWidths) {
    EXPECT_EQ(vt::bitmapTextWidth("abc", 20, 0), 60);
    EXPECT_EQ(vt::bitmapTextWidth("abc", 20, 8), 36);
    EXPECT_EQ(vt::bitmapTextWidth("\xC3\xA7", 10, 10), 20);  // bytes, not characters
    EXPECT_EQ(vt::bitmapTextWidth("", 20, 8), 0);
}

TEST(TextMetrics, GlyphPlacement) {
    auto g = fakeGlyphs();
    float pen = 100;
    vt::GlyphQuad q;
    EXPECT_FALSE(vt::ttfGlyphQuad(' ', pen, 50, 24, g.data(), q));
    EXPECT_FLOAT_EQ(pen, 107);
    EXPECT_FALSE(vt::ttfGlyphQuad(10, pen, 50, 24, g.data(), q));  // control code: no advance
    EXPECT_FLOAT_EQ(pen, 107);
    EXPECT_FALSE(vt::ttfGlyphQuad(0x20AC, pen, 50, 24, g.data(), q));
    ASSERT_TRUE(vt::ttfGlyphQuad('A', pen, 50, 24, g.data(), q));
    EXPECT_EQ(q.src, (vt::Rect{33, 10, 20, 30}));
    // x = round(0.5 x 1 + 107), y = round(0.5 x -30 + 50 + 24 x 0.82), size halved.
    EXPECT_EQ(q.dst, (vt::Rect{108, 55, 10, 15}));
    EXPECT_FLOAT_EQ(pen, 107 + 8.125f);
}

TEST(TextMetrics, BitmapGrid) {
    struct Case {
        unsigned char c;
        int col, row;
    } cases[] = {{' ', 0, 0}, {'A', 1, 2}, {'0', 0, 1}, {'~', 14, 5}, {31, 0, 0}, {127, 0, 0}, {0xE7, 0, 0}};
    for (const Case& c : cases) {
        int col = -1, row = -1;
        vt::osdGlyphCell(c.c, col, row);
        EXPECT_EQ(col, c.col) << int(c.c);
        EXPECT_EQ(row, c.row) << int(c.c);
    }
    EXPECT_EQ(vt::osdCellSize(352, 216).w, 22);
    EXPECT_EQ(vt::osdCellSize(160, 300).h, 50);
    EXPECT_EQ(vt::osdCellSize(0, -6).w, 22);
    EXPECT_EQ(vt::osdCellSize(0, -6).h, 36);
}

TEST(OsdLayout, FadeOverTheLast500Ms) {
    EXPECT_EQ(vt::osdFadeAlpha(2500), 255);
    EXPECT_EQ(vt::osdFadeAlpha(500), 255);
    EXPECT_EQ(vt::osdFadeAlpha(250), 127);
    EXPECT_EQ(vt::osdFadeAlpha(0), 0);
    EXPECT_EQ(vt::osdScaledAlpha(vt::kOsdFill.a, 255), 235);
    EXPECT_EQ(vt::osdScaledAlpha(vt::kOsdShadow.a, 127), 79);
}

TEST(OsdLayout, SplitAndWrap) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(vt::splitOsdLines("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(vt::splitOsdLines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(vt::splitOsdLines("\n"), (Lines{""}));

    struct Case {
        const char* line;
        int m;
        Lines expected;
    } cases[] = {
        {"aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},  // a space right after m characters
        {"aaaa bbbb cccc", 8, {"aaaa", "bbbb", "cccc"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {" abcdefg", 3, {" ab", "cde", "fg"}},  // a space at the start is no cut
        {"short", 18, {"short"}},
        {"", 18, {""}},
    };
    for (const Case& c : cases) {
        Lines out;
        vt::wrapOsdLine(c.line, c.m, out);
        EXPECT_EQ(out, c.expected) << c.line << " / " << c.m;
    }
}

TEST(OsdLayout, StartupBannerOn720p) {
    vt::OsdBox b = vt::layoutOsdBox(
        "Vantorre: Dare\n[F4: Nuvem | F5: Moldura | F6: FPS | F7: 16:9 | F9: Atualizar | F11: Tela Cheia]", 1280, 720,
        22, 36);
    EXPECT_EQ(b.k, 1.0f);
    EXPECT_EQ(b.glyphH, 34);
    EXPECT_EQ(b.glyphW, 21);
    EXPECT_EQ(b.perLine, 52);
    ASSERT_EQ(b.lines.size(), 3u);
    EXPECT_EQ(b.lines[1], "[F4: Nuvem | F5: Moldura | F6: FPS | F7: 16:9 | F9:");
    EXPECT_EQ(b.lines[2], "Atualizar | F11: Tela Cheia]");
    EXPECT_EQ(b.charW, 21);
    EXPECT_EQ(b.lineH, 34);
    EXPECT_EQ(b.box, (vt::Rect{82, 32, 1115, 138}));
    EXPECT_EQ(b.lineX(0), 492);
    EXPECT_EQ(b.lineY(2), 124);
    EXPECT_EQ(b.shadowOffset, 4);
    EXPECT_FALSE(b.innerOutline);
}

TEST(OsdLayout, SmallOutputsKeepScaleOneAndShrinkLongLines) {
    // 640 x 480: k stays 1 and the glyphs 34 high.
    vt::OsdBox small = vt::layoutOsdBox("Taxa de Quadros: 30 FPS (Fluido / Padrao)", 640, 480, 22, 36);
    EXPECT_EQ(small.glyphH, 34);
    EXPECT_EQ(small.perLine, 25);
    EXPECT_EQ(small.lines, (std::vector<std::string>{"Taxa de Quadros: 30 FPS", "(Fluido / Padrao)"}));

    // A portrait 320 x 480 output: 18 characters still do not fit, so they shrink.
    vt::OsdBox narrow = vt::layoutOsdBox("ABCDEFGHIJKLMNOPQR", 320, 480, 22, 36);
    EXPECT_EQ(narrow.perLine, 18);
    EXPECT_EQ(narrow.charW, 15);
    EXPECT_EQ(narrow.lineH, 26);
    EXPECT_EQ(narrow.box, (vt::Rect{3, 56, 314, 50}));
}

TEST(OsdLayout, LargeOutputsScaleUp) {
    vt::OsdBox b = vt::layoutOsdBox("Tela Cheia: Ativada", 1920, 1080, 22, 36);
    EXPECT_EQ(b.k, 1.5f);
    EXPECT_EQ(b.glyphH, 51);
    EXPECT_EQ(b.glyphW, 31);
    EXPECT_EQ(b.padding, 18);
    EXPECT_EQ(b.gap, 9);
    EXPECT_EQ(b.shadowOffset, 6);
    EXPECT_TRUE(b.innerOutline);
    EXPECT_EQ(b.box, (vt::Rect{(1920 - (19 * 31 + 66)) / 2, 48, 19 * 31 + 66, 51 + 36}));
}
