// Nearest-neighbour scaling of a 32-bit pixel image into a rectangle of
// another buffer, sampling exactly as SDL's software stretch does, so that
// a frame scaled here is the frame SDL would have shown. Pure: plain
// buffers in, plain buffers out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

// The source index each of `dst` destination pixels shows along one axis:
// destination i samples ((step / 2) + i * step) >> 16 with
// step = (src << 16) / dst in 32-bit unsigned arithmetic (SDL's rule).
// Empty when either size is not positive.
std::vector<int32_t> nearestIndexTable(int src, int dst);

// Tables for one pair of sizes, built once and reused every frame.
class NearestScaler {
public:
    // Rebuilds the tables when the sizes differ from the last call.
    void setSizes(int srcW, int srcH, int dstW, int dstH);
    bool valid() const { return !m_rowSource.empty() && !m_runs.empty(); }
    int dstWidth() const { return m_dstW; }
    int dstHeight() const { return m_dstH; }
    // The source row each destination row shows.
    const std::vector<int32_t>& rowSource() const { return m_rowSource; }
    // Rows are written with AVX2 permutes where the CPU has them and the
    // sizes allow (the default); off, always with the portable code.
    void allowVectorRows(bool allowed) { m_vectorAllowed = allowed; }

    // Writes the scaled image: destination row y (0-based inside the
    // rectangle starting at `dst`) is written when `rowWanted` is null or
    // rowWanted[y] is non-zero; other rows are left as they are. Pitches are
    // in bytes. Each written pixel is the source pixel ANDed with `mask`
    // (0x00FFFFFF for a target whose top byte is unused, as SDL writes it).
    void scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, uint32_t mask,
               const uint8_t* rowWanted = nullptr) const;

private:
    // A destination row is a sequence of runs: `len` pixels showing source
    // column `src`.
    struct Run {
        int32_t src;
        int32_t len;
    };
    void scaleRow(const uint32_t* src, uint32_t* dst, uint32_t mask) const;
    void buildBlocks(const std::vector<int32_t>& columns);

    int m_srcW = 0, m_srcH = 0, m_dstW = 0, m_dstH = 0;
    std::vector<int32_t> m_rowSource;
    std::vector<Run> m_runs;
    int m_maxRun = 0;
    // Runs from the start whose 8-pixel block store stays inside the row.
    size_t m_blockRuns = 0;
    bool m_identityColumns = false;  // same width: a row is copied as it is
    // For the vector rows: destination pixels in blocks of 8 (the last
    // block ends at the row's end, overlapping the one before), each showing
    // pixels among the 8 source pixels from m_blockBase[i]; lane k of block i
    // shows source pixel m_blockBase[i] + m_blockLanes[8 * i + k]. Empty
    // when a block would reach over more than 8 source pixels.
    std::vector<int32_t> m_blockBase;
    std::vector<int32_t> m_blockLanes;
    bool m_vectorAllowed = true;
};

}  // namespace vt
