// Touch pad layouts, hit test and drawing rectangles.
#include <gtest/gtest.h>

#include "Touch.h"

using vt::GamepadLayout;
using vt::Rect;
using vt::TouchButtonDef;
using vt::TouchTexture;

namespace {

// This is a linear search that returns the first button with the key, or nullptr. The pointer
// points into l.buttons and stays valid only while that vector is unchanged.
const TouchButtonDef* find(const GamepadLayout& l, int key) {
    for (const TouchButtonDef& b : l.buttons) {
        if (b.keyCode == key) return &b;
    }
    return nullptr;
}

// One expected button: its key, centre, radius, width and height. Round buttons have width and
// height equal to twice the radius, while rectangular buttons have a radius of 0.
struct Expect {
    int key, cx, cy, radius, w, h;
};

// An ASSERT that fails inside this void helper returns only from the helper. The rows after it go
// unchecked, but the calling test keeps running.
void expectButtons(const GamepadLayout& l, std::initializer_list<Expect> rows) {
    for (const Expect& e : rows) {
        const TouchButtonDef* b = find(l, e.key);
        ASSERT_NE(b, nullptr) << "key " << e.key;
        EXPECT_EQ(b->cx, e.cx) << "key " << e.key;
        EXPECT_EQ(b->cy, e.cy) << "key " << e.key;
        EXPECT_EQ(b->radius, e.radius) << "key " << e.key;
        EXPECT_EQ(b->width, e.w) << "key " << e.key;
        EXPECT_EQ(b->height, e.h) << "key " << e.key;
    }
}

}  // namespace

TEST(TouchLayout, PortraitPutsGameOnTopAndPadBelow) {
    // In a portrait layout the 240x320 game is scaled by 720 / 240 = 3, giving the 720x960 game
    // rectangle.
    GamepadLayout l = vt::calculateLayout(720, 1280, 240, 320, true);
    EXPECT_TRUE(l.portrait);
    EXPECT_EQ(l.game, (Rect{0, 19, 720, 960}));
    EXPECT_EQ(l.dpadX, 158);
    EXPECT_EQ(l.dpadY, 1057);
    EXPECT_EQ(l.dpadRadius, 126);
    // The toggle is always the first button, and the others follow it.
    ASSERT_EQ(l.buttons.size(), 12u);
    EXPECT_EQ(l.buttons[0].keyCode, -999);
    EXPECT_EQ(l.buttons[0].texture, TouchTexture::EyeOpen);
    expectButtons(l, {
                         {-999, 57, 1230, 36, 72, 72},
                         {53, 532, 1057, 79, 158, 158},
                         {49, 378, 982, 58, 116, 116},
                         {51, 517, 892, 58, 116, 116},
                         {55, 386, 1147, 58, 116, 116},
                         {57, 638, 927, 58, 116, 116},
                         {48, 638, 1147, 58, 116, 116},
                         {-6, 86, 880, 0, 126, 52},
                         {42, 223, 880, 0, 126, 52},
                         {-7, 360, 880, 0, 126, 52},
                         {-101, 312, 1230, 39, 78, 78},
                         {35, 408, 1230, 39, 78, 78},
                     });
    EXPECT_EQ(find(l, 48)->texture, TouchTexture::RskRound);
}

TEST(TouchLayout, LandscapeWidePadsOverlapNarrowSideBars) {
    // The scale is 720 / 320 = 2.25, which makes the game 568 × 2.25 = 1278 wide. That leaves 2
    // spare pixels, one on each side, which explains x = 1.
    GamepadLayout l = vt::calculateLayout(1280, 720, 568, 320, true);
    EXPECT_FALSE(l.portrait);
    EXPECT_EQ(l.game, (Rect{1, 0, 1278, 720}));
    // The 1-pixel bars are widened to 26% of the width on both sides.
    EXPECT_EQ(l.dpadX, 166);
    EXPECT_EQ(l.dpadY, 467);
    EXPECT_EQ(l.dpadRadius, 116);
    // The side areas are 0.26 × 1280 = 332.8 wide. The dpad sits near the middle of the left area
    // at 166, and key 53 sits in the matching spot on the right at 1280 − 166 = 1114.
    expectButtons(l, {
                         {-999, 53, 656, 39, 78, 78},
                         {-6, 166, 100, 0, 159, 66},
                         {-101, 94, 237, 54, 108, 108},
                         {35, 238, 237, 54, 108, 108},
                         {42, 1040, 100, 0, 126, 52},
                         {-7, 1187, 100, 0, 126, 52},
                         {53, 1114, 467, 56, 112, 112},
                         {49, 1005, 414, 41, 82, 82},
                         {51, 1103, 350, 41, 82, 82},
                         {55, 1011, 531, 41, 82, 82},
                         {57, 1189, 375, 41, 82, 82},
                         {48, 1189, 531, 41, 82, 82},
                     });
}

TEST(TouchLayout, LandscapeNarrowUsesTheBarsAndCapsButtonSizes) {
    // A 3:4 image in a very wide output: large side areas, capped rectangles.
    GamepadLayout l = vt::calculateLayout(3840, 1080, 240, 320, true);
    // The scale is 1080 / 320 = 3.375, which makes the game 240 × 3.375 = 810 wide. It is centred
    // at (3840 − 810) / 2 = 1515.
    EXPECT_EQ(l.game, (Rect{1515, 0, 810, 1080}));
    const TouchButtonDef* menu = find(l, -6);
    const TouchButtonDef* map = find(l, 42);
    ASSERT_TRUE(menu && map);
    EXPECT_EQ(menu->width, 240);
    EXPECT_EQ(menu->height, 100);
    EXPECT_EQ(map->width, 200);
    EXPECT_EQ(map->height, 83);
    EXPECT_EQ(l.dpadX, 1515 / 2);
}

TEST(TouchLayout, DisabledOverlayHasOnlyTheToggle) {
    // Both orientations are covered. With the overlay off, only the toggle remains, in its closed
    // texture, and there is no dpad. The game rectangle is still laid out.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        GamepadLayout l = vt::calculateLayout(w, h, 568, 320, false);
        ASSERT_EQ(l.buttons.size(), 1u);
        EXPECT_EQ(l.buttons[0].keyCode, -999);
        EXPECT_EQ(l.buttons[0].texture, TouchTexture::EyeClosed);
        EXPECT_EQ(l.dpadRadius, 0);
        EXPECT_FALSE(l.game.empty());
    }
    // An output of zero size yields no buttons at all, even with the overlay enabled.
    EXPECT_TRUE(vt::calculateLayout(0, 0, 568, 320, true).buttons.empty());
}

TEST(TouchHitTest, DpadArmsDeadCentreAndReach) {
    GamepadLayout l = vt::calculateLayout(720, 1280, 240, 320, true);
    // Offsets are given as fractions of the radius, 126 here, so each case keeps its meaning if
    // the layout numbers change.
    const float cx = l.dpadX, cy = l.dpadY, r = l.dpadRadius;
    struct Case {
        float dx, dy;
        int expected;
    } cases[] = {
        {0, -0.5f * r, -1},  {0, 0.5f * r, -2},     {-0.5f * r, 0, -3}, {0.5f * r, 0, -4},
        {0.4f * r, -0.5f * r, -1},                  // nearer vertical: up
        {0.5f * r, 0.5f * r, -2},                   // a perfect diagonal goes vertical
        {0, -1.25f * r, -1},                        // the reach is inclusive
        {0.02f * r, 0.02f * r, 0},                  // dead centre: nothing
        {0, 1.3f * r, 0},                           // beyond the ring, no button there
    };
    // The axis with the larger offset decides the direction, and an exact diagonal goes to the
    // vertical arm. The reach of 1.25r counts as a hit, while a touch within 0.02r of the centre
    // returns 0.
    for (const Case& c : cases) {
        EXPECT_EQ(vt::hitTestTouch(cx + c.dx, cy + c.dy, l), c.expected) << c.dx << "," << c.dy;
    }
}

TEST(TouchHitTest, ButtonsScoreByDistance) {
    GamepadLayout l = vt::calculateLayout(720, 1280, 240, 320, true);
    const TouchButtonDef* fire = find(l, 53);
    const TouchButtonDef* back = find(l, -7);
    EXPECT_EQ(vt::hitTestTouch(fire->cx, fire->cy, l), 53);
    // The radius is 79, so 1.29r is about 102 pixels from the centre and still a hit.
    EXPECT_EQ(vt::hitTestTouch(fire->cx + 1.29f * fire->radius, fire->cy, l), 53);
    EXPECT_EQ(vt::hitTestTouch(back->cx, back->cy - 0.69f * back->height, l), -7);
    // The height is 52, so the boundary lies between 0.69 × 52 ≈ 35.9 and 0.71 × 52 ≈ 36.9 pixels
    // above the centre.
    EXPECT_EQ(vt::hitTestTouch(back->cx, back->cy - 0.71f * back->height, l), 0);
    // Overlapping reaches: the menu button's edge is nearer the map button's centre.
    const TouchButtonDef* menu = find(l, -6);
    // The touch lands at 86 + 0.69 × 126 ≈ 173. That is 50 pixels from the map button's centre at
    // 223 but 87 from the menu button's centre, so the nearer button wins.
    EXPECT_EQ(vt::hitTestTouch(menu->cx + 0.69f * menu->width, menu->cy, l), 42);
    // The point (360, 400) lies inside the game rectangle, which spans y 19 to 979, and away from
    // every button.
    EXPECT_EQ(vt::hitTestTouch(360, 400, l), 0);  // the game area

    // Two buttons at the same spot: the earlier one wins the tie; the nearer
    // one wins otherwise.
    GamepadLayout t;
    // The fields are key, centre x, centre y, radius, width and height, in the same order
    // buttonRect reads them below.
    t.buttons = {{10, 100, 100, 20, 40, 40}, {11, 100, 100, 20, 40, 40}, {12, 110, 100, 20, 40, 40}};
    // Keys 10 and 11 are both at distance 0, and the one earlier in the list wins the tie.
    EXPECT_EQ(vt::hitTestTouch(100, 100, t), 10);
    // At x = 108, key 12 is 2 pixels away while keys 10 and 11 are 8 away.
    EXPECT_EQ(vt::hitTestTouch(108, 100, t), 12);
}

TEST(TouchDrawing, ArrowGlowAndAlphas) {
    vt::ArrowQuad up = vt::dpadArrowQuad(200, 300, 100, -1);
    // The centre of the up arrow, (200, 242), is 58 above the dpad centre, and its square is 40
    // wide.
    EXPECT_EQ(up.rect, (Rect{180, 222, 40, 40}));
    EXPECT_EQ(up.angle, 0.0);
    vt::ArrowQuad right = vt::dpadArrowQuad(200, 300, 100, -4);
    // The right arrow is centred at (258, 300), which is 58 to the right, the same distance used
    // for the up arrow. Each direction differs only in its offset and its 90-degree rotation.
    EXPECT_EQ(right.rect, (Rect{238, 280, 40, 40}));
    EXPECT_EQ(right.angle, 90.0);
    EXPECT_EQ(vt::dpadArrowQuad(200, 300, 100, -3).angle, 270.0);
    EXPECT_EQ(vt::dpadArrowQuad(200, 300, 100, -2).angle, 180.0);

    TouchButtonDef b{53, 100, 100, 0, 80, 30};
    // The rectangle is centred on (100, 100): 100 − 80/2 = 60 and 100 − 30/2 = 85.
    EXPECT_EQ(vt::buttonRect(b), (Rect{60, 85, 80, 30}));
    // The glow is a square of 108 centred on the same point (100 − 54 = 46), even though the
    // button itself is 80x30.
    EXPECT_EQ(vt::buttonGlowRect(b), (Rect{46, 46, 108, 108}));
    EXPECT_EQ(vt::buttonAlpha(b, false), 155);
    EXPECT_EQ(vt::buttonAlpha(b, true), 255);
    // The toggle has its own idle alpha of 150, separate from the 155 used for other buttons.
    EXPECT_EQ(vt::buttonAlpha(TouchButtonDef{-999}, false), 150);
    EXPECT_EQ(vt::dpadAlpha(true), 230);
    EXPECT_EQ(vt::dpadAlpha(false), 155);
}

TEST(TouchDrawing, GameCoordinates) {
    int gx = 0, gy = 0;
    // The scale is 540 / 240 = 2.25 on x and 720 / 320 = 2.25 on y. So (640 − 370) / 2.25 = 120
    // and 360 / 2.25 = 160.
    vt::toGameCoords(370 + 270, 360, Rect{370, 0, 540, 720}, 240, 320, gx, gy);
    EXPECT_EQ(gx, 120);
    EXPECT_EQ(gy, 160);
    // One pixel left of the game rectangle gives −1 / 2.25 ≈ −0.44, which truncates to 0 instead
    // of −1.
    vt::toGameCoords(369, 0, Rect{370, 0, 540, 720}, 240, 320, gx, gy);
    EXPECT_EQ(gx, 0);  // truncated toward zero
}
