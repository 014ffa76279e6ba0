// OSD notice layout: wrapping, scaling and the box around the text.
#include "OsdLayout.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// Floors used when the characters must shrink, and the smallest wrap width, in characters.
constexpr int kBaseGlyphH = 34;  // glyph height on a 720-pixel screen
constexpr int kMinPerLine = 18;
constexpr int kMinShrunkCharW = 15;
constexpr int kMinShrunkLineH = 26;

}  // namespace

// Full opacity until the last kOsdFadeMs, then linear toward 0; with half of kOsdFadeMs left it
// gives 127.
uint8_t osdFadeAlpha(uint32_t remainingMs) {
    if (remainingMs >= kOsdFadeMs) return 255;
    return static_cast<uint8_t>(remainingMs * 255 / kOsdFadeMs);
}

// Scales a colour's own alpha by the fade: base 200 with fade 128 gives 100.
uint8_t osdScaledAlpha(uint8_t base, uint8_t fade) { return static_cast<uint8_t>(fade * base / 255); }

// Splits on newlines: a trailing newline adds no empty line, two in a row add one, and an empty
// message gives none.
std::vector<std::string> splitOsdLines(std::string_view message) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < message.size()) {
        size_t nl = message.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(message.substr(start));
            break;
        }
        lines.emplace_back(message.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// Breaks at the last space among the next perLine+1 characters, dropping that space, else cuts
// hard at perLine. For example, width 5 turns "hello world" into "hello" and "world". The
// remainder is always appended, even when empty.
void wrapOsdLine(std::string_view line, int perLine, std::vector<std::string>& out) {
    const size_t m = static_cast<size_t>(std::max(1, perLine));
    size_t start = 0;
    while (line.size() - start > m) {
        size_t cut = std::string_view::npos;
        for (size_t i = start + m; i > start; --i) {
            if (line[i] == ' ') {
                cut = i;
                break;
            }
        }
        if (cut != std::string_view::npos) {
            out.emplace_back(line.substr(start, cut - start));
            start = cut + 1;
        } else {
            out.emplace_back(line.substr(start, m));
            start += m;
        }
    }
    out.emplace_back(line.substr(start));
}

int OsdBox::lineX(size_t i) const {
    int textW = static_cast<int>(lines[i].size()) * charW;
    return box.x + (box.w - textW) / 2;
}

int OsdBox::lineY(size_t i) const { return box.y + padding + static_cast<int>(i) * (lineH + gap); }

// Sizes scale with the shorter output side over 720, but never below 1: a 1080-wide portrait
// output gives k = 1.5 and 51-pixel glyphs. Glyph width keeps the font cell's aspect.
OsdBox layoutOsdBox(std::string_view message, int outW, int outH, int cellW, int cellH) {
    OsdBox b;
    const float q = static_cast<float>(cellW) / static_cast<float>(cellH);
    b.k = static_cast<float>(std::min(outW, outH)) / 720.0f;
    if (b.k > 1.0f) {
        b.glyphH = static_cast<int>(std::round(b.k * kBaseGlyphH));
    } else {
        b.k = 1.0f;
        b.glyphH = kBaseGlyphH;
    }
    b.glyphW = static_cast<int>(std::round(q * b.glyphH));

    // The text may fill 90% of the width less 48 pixels, and at least 18 characters per line are
    // allowed even if they don't fit.
    const float avail = outW * 0.9f - 48.0f;
    b.perLine = std::max(kMinPerLine, b.glyphW > 0 ? static_cast<int>(avail / b.glyphW) : kMinPerLine);
    for (const std::string& line : splitOsdLines(message)) wrapOsdLine(line, b.perLine, b.lines);

    size_t longest = 0;
    for (const std::string& line : b.lines) longest = std::max(longest, line.size());
    const int L = static_cast<int>(longest);
    // An empty message has L = 0 and takes this branch, so the division below never sees zero.
    if (static_cast<float>(L * b.glyphW) <= avail) {
        b.charW = b.glyphW;
        b.lineH = b.glyphH;
    } else {
        // Too long even wrapped (a narrow output): shrink the characters.
        float c = avail / L;
        b.charW = std::max(kMinShrunkCharW, static_cast<int>(c));
        b.lineH = std::max(kMinShrunkLineH, static_cast<int>(c / q));
    }

    const int n = static_cast<int>(b.lines.size());
    b.padding = static_cast<int>(b.k * 12);
    b.gap = static_cast<int>(b.k * 6);
    // The box is the longest line plus 22·k pixels on each side, and the lines with their gaps
    // plus padding top and bottom.
    b.box.w = L * b.charW + 2 * static_cast<int>(b.k * 22);
    b.box.h = n * b.lineH + std::max(0, n - 1) * b.gap + 2 * b.padding;
    b.box.x = (outW - b.box.w) / 2;
    // Portrait outputs place the box lower, at 6.5% of the height and at least 56 pixels down.
    b.box.y = outW < outH ? std::max(56, static_cast<int>(outH * 0.065f)) : std::max(28, static_cast<int>(outH * 0.045f));
    b.shadowOffset = std::max(3, static_cast<int>(b.k * 4));
    b.innerOutline = b.k >= 1.3f;
    return b;
}

}  // namespace vt
