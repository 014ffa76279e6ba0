// The last frame put on the window, kept to tell which rows of the next
// one changed. Pure: plain pixel buffers in, a row list out.
#pragma once

#include <cstdint>
#include <vector>

namespace vt {

class FrameHistory {
public:
    // Compares the frame (width x height, stride = width) with the copy from
    // the last call, row by row, and keeps the new rows. Returns how many
    // rows differ; after a size change or a reset, every row does.
    int update(const uint32_t* pixels, int width, int height);
    // One flag per row of the last update: non-zero where the row changed.
    const std::vector<uint8_t>& changedRows() const { return m_changed; }
    // Forgets the kept frame, so the next update reports every row.
    void reset();

private:
    int m_width = 0, m_height = 0;
    std::vector<uint32_t> m_pixels;
    std::vector<uint8_t> m_changed;
};

}  // namespace vt
