// The host's raw ".rgba" image files: a 32-bit little-endian width and
// height, then width x height pixels as the bytes R, G, B, A, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

inline constexpr size_t kRgbaHeaderSize = 8;

struct RgbaView {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;  // points into the file bytes
};

// Checks the header against the file length. False for a file shorter than
// the header or than its pixels, and for a zero or absurd size; bytes after
// the pixels are ignored.
bool parseRgba(const std::vector<uint8_t>& file, RgbaView& out);

// Only the header: false when the file is shorter than 8 bytes.
bool readRgbaHeader(const std::vector<uint8_t>& file, uint32_t& width, uint32_t& height);

}  // namespace vt
