// Pure parts of the game adaptation: the layout steps for a width, image
// resize and the status panel, languages, and the options menu's logic.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Languages.h"
#include "MenuLogic.h"
#include "ViewportLayout.h"

namespace vt {
namespace {

// Keeps only Int steps, keyed "class.field". A later write to the same key overwrites an earlier
// one, so the map holds the last value.
std::map<std::string, int32_t> intWrites(int32_t W, int32_t H) {
    std::map<std::string, int32_t> out;
    for (const ViewportStep& s : viewportSteps(W, H))
        if (s.kind == ViewportStep::Int) out[std::string(s.cls) + "." + s.field] = s.value;
    return out;
}

TEST(ViewportSteps, WidescreenAndStandardValues) {
    auto wide = intWrites(568, 320);
    EXPECT_EQ(wide["rpg/a.var_int_a"], 568);
    // 284 is half of the width 568.
    EXPECT_EQ(wide["rpg/a.c"], 284);
    EXPECT_EQ(wide["bs.l"], 276);
    EXPECT_EQ(wide["bs.k"], 287);
    EXPECT_EQ(wide["bs.m"], 143);
    EXPECT_EQ(wide["rpg/f.d"], 73);
    EXPECT_EQ(wide["rpg/d.var_int_i"], 542);
    EXPECT_EQ(wide["rpg/d.e_"], 558);
    auto narrow = intWrites(240, 320);
    // At width 240 bs.l keeps the game's default value.
    EXPECT_EQ(narrow["bs.l"], kDefaultBsL);  // the game's own layout: no di shift
    EXPECT_EQ(narrow["rpg/f.g"], 210);
}

TEST(ViewportSteps, BsLIsReadBeforeItIsWrittenAndDiFollowsIt) {
    std::vector<ViewportStep> steps = viewportSteps(568, 320);
    // Each index records the last position of its step kind and stays -1 when that kind is absent.
    int read = -1, write = -1, shift = -1, call = -1;
    for (size_t k = 0; k < steps.size(); ++k) {
        const ViewportStep& s = steps[k];
        if (s.kind == ViewportStep::ReadBsL) read = int(k);
        if (s.kind == ViewportStep::Int && std::string(s.cls) == "bs" && std::string(s.field) == "l") write = int(k);
        if (s.kind == ViewportStep::CallBsH) call = int(k);
        if (s.kind == ViewportStep::ShiftDi) {
            shift = int(k);
            // The shift carries the same value that bs.l is written with at width 568.
            EXPECT_EQ(s.value, 276);
        }
    }
    EXPECT_LT(read, write);
    EXPECT_LT(write, call);
    EXPECT_LT(call, shift);
}

TEST(ViewportImages, ResizeKeepsTheTopLeftAndClearsTheRest) {
    // Pixels are row-major: rows {1,2,3} and {4,5,6}.
    std::vector<uint32_t> px = {1, 2, 3, 4, 5, 6};  // 3 x 2
    // Growing to 4 x 3 pads each old row with one 0 and adds a whole row of zeros.
    EXPECT_EQ(resizeKeepTopLeft(px, 3, 2, 4, 3), (std::vector<uint32_t>{1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0, 0}));
    // Shrinking to 2 x 1 keeps only the top-left two pixels.
    EXPECT_EQ(resizeKeepTopLeft(px, 3, 2, 2, 1), (std::vector<uint32_t>{1, 2}));
    // A store smaller than its stated size contributes nothing.
    EXPECT_EQ(resizeKeepTopLeft({1}, 3, 2, 2, 1), (std::vector<uint32_t>{0, 0}));
    // A negative target width gives an empty result.
    EXPECT_TRUE(resizeKeepTopLeft(px, 3, 2, -5, 4).empty());
}

TEST(ViewportImages, StatusPanelFrameAndPlainFill) {
    const int W = 40;
    std::vector<uint32_t> px(size_t(W) * kDfPanelHeight, 0);
    PixelTarget t{px.data(), W, kDfPanelHeight};
    GfxState s;
    s.cw = W;
    s.ch = kDfPanelHeight;
    drawDfPanel(t, s, false);
    // Row-major lookup, y * W + x. The checks at rows 35 and 36 stay inside kDfPanelHeight rows.
    auto at = [&](int x, int y) { return px[size_t(y) * W + x]; };
    EXPECT_EQ(at(0, 0), 0xFF3F3F3Fu);          // outer grey
    EXPECT_EQ(at(1, 1), 0xFF9F7F3Fu);          // gold
    EXPECT_EQ(at(2, 2), 0xFF3F3F3Fu);          // inner grey
    EXPECT_EQ(at(W - 2, 35), 0xFF9F7F3Fu);     // gold, bottom right
    EXPECT_EQ(at(20, 18), 0xFF000000u);        // black inside
    // The frame drawing leaves the state's current colour at gold.
    EXPECT_EQ(s.color, 0xFF9F7F3Fu);
    px.assign(px.size(), 0);
    // With the plain flag, the whole panel is filled black, corners included.
    drawDfPanel(t, s, true);
    EXPECT_EQ(at(0, 0), 0xFF000000u);
    EXPECT_EQ(at(W - 1, 36), 0xFF000000u);
}

TEST(Languages, ListStepsAndNames) {
    auto list = languageList({"it", "pt", "es"});
    // For this input, "pt" and "en" come first, then the given codes in their order.
    EXPECT_EQ(list, (std::vector<std::string>{"pt", "en", "it", "es"}));
    EXPECT_EQ(stepLanguage(list, "en", 1), "it");
    // Stepping wraps at both ends. An unknown current code steps to the first entry after "pt"
    // going forward, or to the last entry going back. An empty list gives "".
    EXPECT_EQ(stepLanguage(list, "es", 1), "pt");
    EXPECT_EQ(stepLanguage(list, "pt", -1), "es");
    EXPECT_EQ(stepLanguage(list, "xx", 1), "en");
    EXPECT_EQ(stepLanguage(list, "xx", -1), "es");
    EXPECT_EQ(stepLanguage({}, "pt", 1), "");
    EXPECT_EQ(languageNotice("en"), "Language: English");
    EXPECT_EQ(languageNotice("pt"), "Idioma: Portugues");
    // "pt_br" resolves to the Portuguese name, and an unknown code is returned unchanged.
    EXPECT_EQ(languageDisplayName("pt_br"), "Portugues");
    EXPECT_EQ(languageDisplayName("xy"), "xy");
    EXPECT_STREQ(messageText(kHardcodedMessages[4], "it"), "Gold");
    EXPECT_STREQ(messageText(kHardcodedMessages[4], "pt"), "Ouro");
}

TEST(MenuLogic, KeyClassesAndRowWrap) {
    struct Case {
        int k1, k2;
        MenuKey key;
    } cases[] = {
        {0, -7, MenuKey::Back},   {-7, 0, MenuKey::Back},    {0, 8, MenuKey::Back},     {8, 0, MenuKey::Select},
        {0, 53, MenuKey::Select}, {-6, 0, MenuKey::Select},  {2, 0, MenuKey::Left},     {0, -4, MenuKey::Right},
        {1, 0, MenuKey::Up},      {0, 56, MenuKey::Down},    {0, 99, MenuKey::Other},
    };
    // A key can arrive in either code. For example, (-7, 0) and (0, -7) are both Back, while 8 is
    // Back as the second code and Select as the first.
    for (const Case& c : cases) EXPECT_EQ(classifyMenuKey(c.k1, c.k2), c.key) << c.k1 << "," << c.k2;
    // The menu has rows 0 to 11, and moving past either end wraps around.
    EXPECT_EQ(moveMenuRow(11, MenuKey::Down), 0);
    EXPECT_EQ(moveMenuRow(0, MenuKey::Up), 11);
}

TEST(MenuLogic, GeometryAndHits) {
    // 568 wide: centre (284, 160), width 558, centred: top 48, first row 79.
    MenuGeometry g = menuGeometry(284, 160, 320, 558, true);
    // left = 284 - 558 / 2 = 5.
    EXPECT_EQ(g.left, 5);
    EXPECT_EQ(g.firstRowY, 79);
    EXPECT_EQ(menuRowAt(g, 284, 284, 79 + 20), 1);
    EXPECT_EQ(menuRowAt(g, 284, 284, 79 + 179), 11);
    // Rows are 15 pixels tall: offset 20 falls in row 1, 179 in row 11, and 180 = 12 * 15 is past
    // the last row.
    EXPECT_EQ(menuRowAt(g, 284, 284, 79 + 180), -1);
    EXPECT_EQ(menuRowAt(g, 284, 284, 78), -1);
    // A narrow menu still takes clicks 100 pixels either side of the centre.
    MenuGeometry small = menuGeometry(120, 160, 320, 50, false);
    // The non-centred layout puts the first row at 80 instead of 79.
    EXPECT_EQ(small.firstRowY, 80);
    // x = 20 is exactly 100 left of the centre 120 and is accepted, while 19 is not.
    EXPECT_EQ(menuRowAt(small, 120, 20, 80), 0);
    EXPECT_EQ(menuRowAt(small, 120, 19, 80), -1);
}

TEST(MenuLogic, HostRowsInEachLanguage) {
    HostRowState it{15, 2, false, "it"};
    const char* labels[] = {"FPS", "Screen", "Cloud", "Update", "Language"};
    // Rows 7 to 11 carry host labels. Row 3 (checked below) has none.
    for (int row = 7; row < 12; ++row) EXPECT_EQ(hostRowLabel(row, "it"), labels[row - 7]);
    EXPECT_EQ(hostRowValue(10, it), "Check");
    EXPECT_EQ(hostRowValue(7, it), "15");
    EXPECT_EQ(hostRowValue(8, it), "Wide");
    EXPECT_EQ(hostRowValue(9, it), "Acessar");
    EXPECT_EQ(hostRowValue(11, it), "Italiano");
    HostRowState pt{30, 1, true, "pt_br"};
    EXPECT_EQ(hostRowLabel(8, "pt_br"), "Tela");
    EXPECT_EQ(hostRowValue(10, pt), "Checar");
    EXPECT_EQ(hostRowValue(9, pt), "Online");
    EXPECT_EQ(hostRowValue(8, pt), "Padrao");
    EXPECT_EQ(hostRowLabel(3, "en"), "");
}

}  // namespace
}  // namespace vt
