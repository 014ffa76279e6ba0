// BMP screenshot writer.
#include "screenshot.h"

#include <cstdio>

namespace vt {

namespace {

// These store values little-endian, which is the byte order of the BMP header fields.
void put16(uint8_t* p, uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace

std::array<uint8_t, 54> bmpHeader(int width, int height) {
    std::array<uint8_t, 54> h{};
    // Four bytes per pixel, computed in 32 bits. A 1920x1080 screen gives 8294400 pixel bytes, and
    // the file size field then holds 8294454.
    uint32_t pixelBytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4u;
    h[0] = 'B';
    h[1] = 'M';
    put32(&h[2], pixelBytes + 54);
    put32(&h[10], 54);
    put32(&h[14], 40);
    put32(&h[18], static_cast<uint32_t>(width));
    // The negated height is stored as its two's-complement bits, which marks the rows as top-down.
    // Bytes 30..53 stay zero, which means no compression and no resolution or palette data.
    put32(&h[22], static_cast<uint32_t>(-height));
    put16(&h[26], 1);
    put16(&h[28], 32);
    return h;
}

bool writeScreenshot(const std::string& path, const uint32_t* pixels, int width, int height) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    auto header = bmpHeader(width, height);
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    bool ok = fwrite(header.data(), 1, header.size(), f) == header.size() &&
              fwrite(pixels, 4, count, f) == count;
    // fclose runs even after a failed write, so the file is closed on both paths. A failing fclose
    // on its own also makes the result false.
    ok = (fclose(f) == 0) && ok;
    return ok;
}

std::string screenshotName(int frame) {
    char buf[64];
    snprintf(buf, sizeof buf, "screenshot_frame_%d.bmp", frame);
    return buf;
}

// Matches frame 1, then 30, 60, ..., 1200, which is 41 frames in all. Frame 0 and negative frames
// never match.
bool isScreenshotFrame(int frame) { return frame == 1 || (frame % 30 == 0 && frame > 0 && frame <= 1200); }

}  // namespace vt
