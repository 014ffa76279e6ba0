// Decoding of image file bytes through stb_image into 0xAARRGGBB pixels.
#include "ImageDecode.h"

#include <stb_image.h>

#include <climits>
#include <utility>

namespace vt {

bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out) {
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
    const int len = static_cast<int>(size);

    // Read the header alone first: the size it declares decides whether we
    // decode at all.
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return false;
    if (w < 1 || h < 1 || w > kMaxImageDimension || h > kMaxImageDimension) return false;

    int dw = 0, dh = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, len, &dw, &dh, &comp, 4);
    if (!rgba) return false;
    if (dw != w || dh != h) {
        stbi_image_free(rgba);
        return false;
    }

    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<uint32_t> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        pixels[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
    stbi_image_free(rgba);

    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace vt
