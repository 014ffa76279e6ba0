// Row-by-row comparison of each frame with the one shown before it.
#include "FrameHistory.h"

#include <cstring>

namespace vt {

int FrameHistory::update(const uint32_t* pixels, int width, int height) {
    // A frame with no rows or columns clears the kept frame and reports 0 changed rows.
    if (width <= 0 || height <= 0) {
        reset();
        return 0;
    }
    const size_t w = static_cast<size_t>(width), count = w * static_cast<size_t>(height);
    // On the first frame or a new size, the whole frame is kept and every row is marked as
    // changed; for example, a 320x240 frame returns 240.
    if (width != m_width || height != m_height || m_pixels.size() != count) {
        m_width = width;
        m_height = height;
        m_pixels.assign(pixels, pixels + count);
        m_changed.assign(static_cast<size_t>(height), 1);
        return height;
    }
    int changed = 0;
    // Rows are packed with stride equal to the width, at 4 bytes for each uint32_t pixel.
    const size_t rowBytes = w * 4;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * w;
        uint32_t* kept = m_pixels.data() + static_cast<size_t>(y) * w;
        const bool differs = std::memcmp(row, kept, rowBytes) != 0;
        if (differs) {
            std::memcpy(kept, row, rowBytes);
            ++changed;
        }
        // Every row's flag is written again, so changedRows describes only this call.
        m_changed[static_cast<size_t>(y)] = differs ? 1 : 0;
    }
    return changed;
}

void FrameHistory::reset() {
    m_width = m_height = 0;
    m_pixels.clear();
    m_changed.clear();
}

}  // namespace vt
