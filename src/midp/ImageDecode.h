// Decoding of image file bytes (PNG and whatever else stb_image reads) into 0xAARRGGBB pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

// Largest width or height accepted. The game's pictures are a few hundred
// pixels at most; the bound keeps a hostile header from making us allocate
// gigabytes.
constexpr int32_t kMaxImageDimension = 4096;

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // row-major, stride = width
};

// Decodes `size` bytes. Returns false, leaving `out` untouched, when the bytes
// are not an image stb_image can read, or when the header declares a width or
// height above kMaxImageDimension (checked before any pixel memory is taken).
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out);

}  // namespace vt
