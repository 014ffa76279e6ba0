// Header check of ".rgba" image files.
#include "RgbaFile.h"

namespace vt {

namespace {

uint32_t readLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Larger images than this are no host artwork; the limit also keeps the size
// arithmetic far from overflow.
constexpr uint32_t kMaxSide = 16384;

}  // namespace

bool readRgbaHeader(const std::vector<uint8_t>& file, uint32_t& width, uint32_t& height) {
    if (file.size() < kRgbaHeaderSize) return false;
    width = readLe32(file.data());
    height = readLe32(file.data() + 4);
    return true;
}

bool parseRgba(const std::vector<uint8_t>& file, RgbaView& out) {
    uint32_t w = 0, h = 0;
    if (!readRgbaHeader(file, w, h)) return false;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    uint64_t need = kRgbaHeaderSize + static_cast<uint64_t>(w) * h * 4;
    if (file.size() < need) return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels = file.data() + kRgbaHeaderSize;
    return true;
}

}  // namespace vt
