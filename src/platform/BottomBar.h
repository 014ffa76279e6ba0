// Widening of the game's bottom status bar on wide screens: the bar is drawn
// 240 pixels wide in the middle, and its left 60-pixel piece is repeated
// outwards so the bar spans the whole 568-pixel screen.
#pragma once

#include <cstdint>
#include <vector>

namespace vt {

// Rows the bar occupies at the bottom of the screen.
inline constexpr int kBottomBarRows = 33;
// Width of the repeated tile.
inline constexpr int kBottomBarTile = 60;

// One run of copied columns: `count` pixels starting at `x`, filled from the
// tile's first pixels onwards.
struct BarSpan {
    int x = 0;
    int count = 0;
    bool operator==(const BarSpan&) const = default;
};

// Whether a screen this wide gets the extension at all (W > 360).
bool bottomBarApplies(int width);

// The start column of the tile: c - 60 with c = (W - 120) / 2.
int bottomBarTileX(int width);

// The destination runs for a screen `width` wide, in copy order. Columns
// [0, 60), [W - 60, W) and the game's own bar [c - 60, c + 180) are never
// among them.
std::vector<BarSpan> bottomBarSpans(int width);

// Whether the frame shows a bar worth extending: at least one of the two
// sample pixels inside the bar's left piece has a non-black colour.
bool bottomBarHasContent(const uint32_t* pixels, int width, int height);

// Copies the tile outwards on each of the bar's rows (no sampling here).
void extendBottomBar(uint32_t* pixels, int width, int height);

}  // namespace vt
