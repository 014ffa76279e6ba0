// Touch pad geometry: layouts for portrait and landscape outputs, the hit
// test, and the drawing rectangles. Every product is taken in single
// precision and truncated, as the layout is defined.
#include "Touch.h"

#include <algorithm>
#include <cmath>

#include "KeyCodes.h"

namespace vt {

namespace {

// Truncated single-precision product.
int mul(float f, int v) { return static_cast<int>(f * static_cast<float>(v)); }

// Gives the oblong buttons a height of about 5/12 of their width.
constexpr float kRectAspect = 0.41666666f;  // height / width of the oblong buttons

// The keys grouped around "5", as offsets in units of the "5" radius v.
struct SatelliteRow {
    int keyCode;
    float dx, dy;
    TouchTexture texture;
};

// Positions are relative to the "5" centre, in multiples of its radius v. For example, with v =
// 100, kNum1 sits at (t - 195, y0 - 95).
const SatelliteRow kSatellites[] = {
    {key::kNum1, -1.95f, -0.95f, TouchTexture::Btn1},
    {key::kNum3, -0.2f, -2.1f, TouchTexture::Btn3},
    {key::kNum7, -1.85f, 1.15f, TouchTexture::Btn7},
    {key::kNum9, 1.35f, -1.65f, TouchTexture::Btn9},
    {key::kNum0, 1.35f, 1.15f, TouchTexture::RskRound},
};

// Width and height are the diameter and are used only for drawing. The hit test uses the radius.
TouchButtonDef roundButton(int keyCode, int cx, int cy, int radius, TouchTexture tex) {
    return {keyCode, cx, cy, radius, 2 * radius, 2 * radius, tex};
}

// A radius of 0 makes hitTestTouch treat the button as a rectangle.
TouchButtonDef rectButton(int keyCode, int cx, int cy, int w, int h, TouchTexture tex) {
    return {keyCode, cx, cy, 0, w, h, tex};
}

// Offset by a signed factor: a negative factor mirrors the truncation, so
// t + off(-1.95, v) equals t - (int)(1.95 v).
int off(float f, int v) { return f < 0 ? -mul(-f, v) : mul(f, v); }

// "5" at (t, y0) with radius v and its five satellites.
void addFireCluster(GamepadLayout& l, int t, int y0, int v) {
    // The fire button goes in before its satellites, so it wins an exact score tie in
    // hitTestTouch. Each satellite's radius is 0.74 v.
    l.buttons.push_back(roundButton(key::kFire, t, y0, v, TouchTexture::Btn5));
    int small = mul(0.74f, v);
    for (const SatelliteRow& row : kSatellites) {
        l.buttons.push_back(roundButton(row.keyCode, t + off(row.dx, v), y0 + off(row.dy, v), small, row.texture));
    }
}

// Every size is a fraction of the output width d. For example, on a 1080 x 1920 output with a 240
// x 320 game, s = min(6, 4.5) = 4.5. The game becomes 1080 x 1440 at x 0, y 28 (0.015 x 1920 =
// 28.8, truncated).
void portraitLayout(GamepadLayout& l, int outW, int outH, int gameW, int gameH, bool enabled) {
    const int d = outW;
    float s = std::min(static_cast<float>(outH) / gameH, static_cast<float>(outW) / gameW);
    l.game.w = static_cast<int>(gameW * s);
    l.game.h = static_cast<int>(gameH * s);
    l.game.x = (outW - l.game.w) / 2;
    l.game.y = std::max(0, mul(0.015f, outH));

    // In the example, the toggle sits at y 1920 - 75 = 1845 with radius 54. Prev and Next share
    // this row.
    const int toggleY = outH - mul(0.07f, d);
    l.buttons.push_back(roundButton(key::kOverlayToggle, mul(0.08f, d), toggleY, mul(0.05f, d),
                                    enabled ? TouchTexture::EyeOpen : TouchTexture::EyeClosed));
    // With the overlay off, the layout holds only the toggle, and the d-pad radius stays 0.
    if (!enabled) return;

    // In the example, y0 = 1920 - 334 = 1586 and r = 189. The fire cluster is centred at x 799
    // with a radius of 118.
    const int y0 = outH - mul(0.31f, d);
    const int r = mul(0.175f, d);
    l.dpadX = mul(0.22f, d);
    l.dpadY = y0;
    l.dpadRadius = r;

    addFireCluster(l, mul(0.74f, d), y0, mul(0.11f, d));

    // In the example, rh = 78 and ry = 1586 - 189 - 39 - 37 = 1321. The three soft buttons sit in
    // a row above the d-pad, each r wide.
    const int rh = mul(kRectAspect, r);
    const int ry = y0 - r - rh / 2 - mul(0.035f, d);
    l.buttons.push_back(rectButton(key::kSoftLeft, mul(0.12f, d), ry, r, rh, TouchTexture::Menu));
    l.buttons.push_back(rectButton(key::kStar, mul(0.31f, d), ry, r, rh, TouchTexture::Map));
    l.buttons.push_back(rectButton(key::kSoftRight, mul(0.5f, d), ry, r, rh, TouchTexture::Back));

    // In the example, e = 59, which puts Prev and Next at 540 - 73 and 540 + 73.
    const int e = mul(0.055f, d);
    l.buttons.push_back(roundButton(key::kHashTap, outW / 2 - mul(1.25f, e), toggleY, e, TouchTexture::Prev));
    l.buttons.push_back(roundButton(key::kHash, outW / 2 + mul(1.25f, e), toggleY, e, TouchTexture::Next));
}

// The game's width comes from the output height: 1.775 times the height for the wide width, else
// 0.75 times, capped at the output width. For example, on 1920 x 1080 with a non-wide game, the
// width is 810 and the game sits at x 555.
void landscapeLayout(GamepadLayout& l, int outW, int outH, int gameW, bool enabled) {
    const int e = outH;
    const int f = gameW == kWideWidth ? mul(1.775f, e) : mul(0.75f, e);
    l.game.w = std::min(outW, f);
    l.game.h = outH;
    l.game.x = (outW - l.game.w) / 2;
    l.game.y = 0;

    // Side areas: a narrow bar is widened to a quarter of the output, the
    // pad then overlapping the game's edges.
    const int narrow = mul(0.2f, outW);
    const int wide = mul(0.26f, outW);
    // In the example, narrow = 384 and wide = 499, so the 555-pixel bars stay as they are: L =
    // 555, R = 1365, O = 555.
    const int L = l.game.x < narrow ? wide : l.game.x;
    int R = l.game.x + l.game.w;
    int O = outW - R;
    if (O < narrow) {
        O = wide;
        R = outW - wide;
    }

    l.buttons.push_back(roundButton(key::kOverlayToggle, mul(0.16f, L), outH - mul(0.09f, e), mul(0.055f, e),
                                    enabled ? TouchTexture::EyeOpen : TouchTexture::EyeClosed));
    if (!enabled) return;

    // The d-pad sits in the middle of the left area at 0.65 of the height, with a radius of
    // min(0.35 L, 0.25 e). In the example, that is (277, 702) with radius 194.
    const int u = mul(0.65f, e);
    l.dpadX = L / 2;
    l.dpadY = u;
    l.dpadRadius = std::min(mul(0.35f, L), mul(0.25f, e));

    // The menu button is capped at 240 x 100. Below the cap, its height follows kRectAspect.
    const int B = mul(0.14f, e);
    int A = mul(0.48f, L);
    int Ah = 0;
    if (A >= 240) {
        A = 240;
        Ah = 100;
    } else {
        Ah = mul(kRectAspect, A);
    }
    l.buttons.push_back(rectButton(key::kSoftLeft, L / 2, B, A, Ah, TouchTexture::Menu));

    const int c = mul(0.075f, e);
    const int py = mul(0.33f, e);
    l.buttons.push_back(roundButton(key::kHashTap, L / 2 - mul(1.35f, c), py, c, TouchTexture::Prev));
    l.buttons.push_back(roundButton(key::kHash, L / 2 + mul(1.35f, c), py, c, TouchTexture::Next));

    // The Map and Back buttons are capped at 200 x 83 and spread across the right area. The fire
    // cluster goes in last, centred in that area.
    int m = mul(0.38f, O);
    int mh = 0;
    if (m >= 200) {
        m = 200;
        mh = 83;
    } else {
        mh = mul(kRectAspect, m);
    }
    l.buttons.push_back(rectButton(key::kStar, R + mul(0.28f, O), B, m, mh, TouchTexture::Map));
    l.buttons.push_back(rectButton(key::kSoftRight, R + mul(0.72f, O), B, m, mh, TouchTexture::Back));

    addFireCluster(l, R + mul(0.5f, O), u, std::min(mul(0.17f, O), mul(0.13f, e)));
}

}  // namespace

// Any non-positive size gives an empty layout with no buttons and d-pad radius 0, so every hit
// test returns 0. A square output counts as landscape.
GamepadLayout calculateLayout(int outW, int outH, int gameW, int gameH, bool overlayEnabled) {
    GamepadLayout l;
    if (outW <= 0 || outH <= 0 || gameW <= 0 || gameH <= 0) return l;
    l.portrait = outW < outH;
    if (l.portrait) {
        portraitLayout(l, outW, outH, gameW, gameH, overlayEnabled);
    } else {
        landscapeLayout(l, outW, outH, gameW, overlayEnabled);
    }
    return l;
}

// The d-pad is checked first, so it wins over any button it overlaps. Its ring runs from 0.08 r to
// 1.25 r, so the exact centre hits nothing. The larger axis picks the direction, and equal axes go
// vertical. A button scores its normalised distance: the distance over 1.3 times the radius for
// round buttons, or the larger of the axis ratios over 0.7 times the size for rectangles. For
// example, a touch 65 pixels from a radius-100 button scores 65 / 130 = 0.5. Only a score below 1
// hits, and the strict comparison keeps the earliest button on a tie.
int hitTestTouch(float x, float y, const GamepadLayout& layout) {
    const int r = layout.dpadRadius;
    if (r > 0) {
        float dx = x - layout.dpadX, dy = y - layout.dpadY;
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist >= 0.08f * r && dist <= 1.25f * r) {
            if (std::fabs(dx) > std::fabs(dy)) return dx < 0 ? key::kLeft : key::kRight;
            return dy < 0 ? key::kUp : key::kDown;
        }
    }
    int best = 0;
    float bestScore = 1.0f;
    for (const TouchButtonDef& b : layout.buttons) {
        float dx = std::fabs(x - b.cx), dy = std::fabs(y - b.cy);
        float score = 0;
        if (b.radius > 0) {
            float reach = 1.3f * b.radius;
            float dist = std::sqrt(dx * dx + dy * dy);
            if (dist > reach) continue;
            score = dist / reach;
        } else {
            float hw = 0.7f * b.width, hh = 0.7f * b.height;
            if (hw <= 0 || hh <= 0 || dx > hw || dy > hh) continue;
            score = std::max(dx / hw, dy / hh);
        }
        if (score < bestScore) {
            bestScore = score;
            best = b.keyCode;
        }
    }
    return best;
}

// For example, with radius 100, o = 58 and z = 40, so Up gives (cx - 20, cy - 78, 40, 40) at angle
// 0. A direction not in the table returns a default-constructed quad.
ArrowQuad dpadArrowQuad(int cx, int cy, int radius, int direction) {
    struct DirRow {
        int code, ux, uy;
        double angle;
    };
    static const DirRow kDirs[] = {
        {key::kUp, 0, -1, 0.0},
        {key::kDown, 0, 1, 180.0},
        {key::kLeft, -1, 0, 270.0},
        {key::kRight, 1, 0, 90.0},
    };
    const int o = static_cast<int>(radius * 0.58f);
    const int z = static_cast<int>(radius * 0.4f);
    ArrowQuad q;
    for (const DirRow& d : kDirs) {
        if (d.code != direction) continue;
        q.rect = {cx + d.ux * o - z / 2, cy + d.uy * o - z / 2, z, z};
        q.angle = d.angle;
    }
    return q;
}

Rect buttonRect(const TouchButtonDef& b) { return {b.cx - b.width / 2, b.cy - b.height / 2, b.width, b.height}; }

// For example, a 100 x 42 button gets a glow square 135 pixels wide.
Rect buttonGlowRect(const TouchButtonDef& b) {
    int side = static_cast<int>(std::max(b.width, b.height) * 1.35f);
    return {b.cx - side / 2, b.cy - side / 2, side, side};
}

uint8_t dpadAlpha(bool directionHeld) { return directionHeld ? 230 : 155; }

uint8_t buttonAlpha(const TouchButtonDef& b, bool held) {
    if (held) return 255;
    return b.keyCode == key::kOverlayToggle ? 150 : 155;
}

// For example, with the game at {0, 28, 1080, 1440} for a 240 x 320 game, a touch at (540, 748)
// maps to (120, 160). Truncation toward zero maps points just left of or above the rectangle to 0
// as well. An empty rectangle maps to 0.
void toGameCoords(float x, float y, const Rect& game, int gameW, int gameH, int& gx, int& gy) {
    gx = game.w > 0 ? static_cast<int>((x - game.x) * gameW / game.w) : 0;
    gy = game.h > 0 ? static_cast<int>((y - game.y) * gameH / game.h) : 0;
}

}  // namespace vt
