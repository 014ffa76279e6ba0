// Screenshots of the screen image as top-down 32-bit BMP files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vt {

// The 54-byte header for a width x height screen: file size w*h*4 + 54,
// pixel offset 54, info header 40, negative height (rows top-down), one plane,
// 32 bits per pixel, no compression.
std::array<uint8_t, 54> bmpHeader(int width, int height);

// Writes the header and the pixels exactly as they lie in memory (4 bytes
// each, 0xAARRGGBB little-endian = B, G, R, A). False if the file cannot be
// written.
bool writeScreenshot(const std::string& path, const uint32_t* pixels, int width, int height);

// "screenshot_frame_%d.bmp"
std::string screenshotName(int frame);

// Screenshots are written on frame 1 and every 30th frame up to 1200.
bool isScreenshotFrame(int frame);

}  // namespace vt
