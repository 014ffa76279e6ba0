// The OSD notice box: line splitting and word wrapping, glyph and box metrics
// for an output size, colours and the fade-out, all without a renderer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DisplayLayout.h"

namespace vt {

// The notice fades out linearly over its last 500 ms.
inline constexpr uint32_t kOsdFadeMs = 500;
uint8_t osdFadeAlpha(uint32_t remainingMs);

// The message's lines, split at each "\n"; a trailing newline adds no line.
std::vector<std::string> splitOsdLines(std::string_view message);

// Wraps one line to at most `perLine` characters: at the last space within
// reach (the space is dropped) when there is one after the line's start,
// else hard after `perLine` characters.
void wrapOsdLine(std::string_view line, int perLine, std::vector<std::string>& out);

struct OsdBox {
    float k = 1.0f;       // output scale relative to a 720-pixel screen, at least 1
    int glyphH = 0;       // glyph height before any shrinking
    int glyphW = 0;
    int perLine = 0;      // characters per wrapped line
    std::vector<std::string> lines;
    int charW = 0;        // drawn character width
    int lineH = 0;        // drawn line height
    int padding = 0;
    int gap = 0;          // between lines
    Rect box;
    int shadowOffset = 0;
    bool innerOutline = false;  // a second outline on large outputs

    // Top-left of line i, centred in the box.
    int lineX(size_t i) const;
    int lineY(size_t i) const;
};

// Lays out `message` for an outW x outH output with bitmap-font cells of
// cellW x cellH.
OsdBox layoutOsdBox(std::string_view message, int outW, int outH, int cellW, int cellH);

// Box colours (R, G, B, and alpha at full opacity), scaled by the fade alpha.
struct Rgba {
    uint8_t r, g, b, a;
};
inline constexpr Rgba kOsdShadow{0, 0, 0, 160};
inline constexpr Rgba kOsdFill{14, 18, 26, 235};
inline constexpr Rgba kOsdOutline{0, 210, 255, 220};
inline constexpr Rgba kOsdInnerOutline{0, 180, 230, 160};
uint8_t osdScaledAlpha(uint8_t base, uint8_t fade);

}  // namespace vt
