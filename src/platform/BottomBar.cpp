// The bottom status bar extension for wide screens, over a plain pixel buffer.
#include "BottomBar.h"

#include <algorithm>

namespace vt {

namespace {

// The centre column value c the game uses for its 240-wide bar.
int barCentre(int width) { return (width - 120) / 2; }

}  // namespace

bool bottomBarApplies(int width) { return width > 360; }

int bottomBarTileX(int width) { return barCentre(width) - kBottomBarTile; }

std::vector<BarSpan> bottomBarSpans(int width) {
    std::vector<BarSpan> spans;
    if (!bottomBarApplies(width)) return spans;
    const int c = barCentre(width);
    const int right = width - kBottomBarTile;  // first column never written on the right

    // Left of the bar: one tile from column 60, and one ending just before
    // the tile itself when there is room for it.
    int n = std::min(kBottomBarTile, c - 120);
    if (n > 0) spans.push_back({kBottomBarTile, n});
    if (c > 180) spans.push_back({c - 120, kBottomBarTile});

    // Right of the bar: one tile straight after it, one flush with the right margin.
    int k = 0;
    while (k < kBottomBarTile && c + 180 + k < right) ++k;
    if (k > 0) spans.push_back({c + 180, k});
    if (c + 180 < width - 120) {
        int m = std::min(kBottomBarTile, right - (width - 120));
        spans.push_back({width - 120, m});
    }
    return spans;
}

bool bottomBarHasContent(const uint32_t* pixels, int width, int height) {
    const int c = barCentre(width);
    uint32_t a = pixels[(height - 31) * width + (c - 45)];
    uint32_t b = pixels[(height - 17) * width + (c - 30)];
    return ((a | b) & 0x00FFFFFFu) != 0;
}

void extendBottomBar(uint32_t* pixels, int width, int height) {
    const std::vector<BarSpan> spans = bottomBarSpans(width);
    const int tileX = bottomBarTileX(width);
    for (int y = std::max(0, height - kBottomBarRows); y < height; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * width;
        for (const BarSpan& s : spans) {
            for (int i = 0; i < s.count; ++i) row[s.x + i] = row[tileX + i];
        }
    }
}

}  // namespace vt
