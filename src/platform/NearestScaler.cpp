// Nearest-neighbour scaler over plain pixel buffers.
//
// A destination row is written run by run: each source pixel of an
// enlarged row covers a few neighbouring destination pixels, so it is
// stored as a block of 8 copies and the pointer advances by the run's
// length (the next run overwrites the surplus). With AVX2, a row is written
// 8 destination pixels at a time, each block a permute of the 8 source
// pixels it shows. Destination rows that show
// the same source row as the row above are copied from it.
#include "NearestScaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Enlarged rows have an AVX2 form of their own, picked on the first call.
#if defined(__x86_64__) && defined(__GNUC__)
#define VT_SCALE_AVX2 1
#include <immintrin.h>
#else
#define VT_SCALE_AVX2 0
#endif

namespace vt {

namespace {

constexpr int kBlock = 8;  // pixels a run's block store, or one vector block, writes

const uint8_t* rowAt(const uint32_t* base, int pitch, int y) {
    return reinterpret_cast<const uint8_t*>(base) + static_cast<size_t>(y) * pitch;
}

uint8_t* rowAt(uint32_t* base, int pitch, int y) {
    return reinterpret_cast<uint8_t*>(base) + static_cast<size_t>(y) * pitch;
}

// Eight copies of one pixel at d.
inline void storeBlock(uint32_t* d, uint32_t p) {
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4), v);
#else
    for (int k = 0; k < kBlock; ++k) d[k] = p;
#endif
}

#if VT_SCALE_AVX2
// One destination row in blocks of 8: load the 8 source pixels a block
// shows, put each in its lanes with a permute, store.
__attribute__((target("avx2"))) void scaleRowAvx2(const uint32_t* src, uint32_t* dst, uint32_t mask,
                                                  const int32_t* base, const int32_t* lanes, size_t blocks,
                                                  int dstW) {
    const __m256i m = _mm256_set1_epi32(static_cast<int>(mask));
    for (size_t i = 0; i < blocks; ++i) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + base[i]));
        const __m256i idx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 8 * i));
        const size_t x = i + 1 < blocks ? 8 * i : static_cast<size_t>(dstW) - 8;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x),
                            _mm256_and_si256(_mm256_permutevar8x32_epi32(s, idx), m));
    }
}

bool cpuHasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

}  // namespace

std::vector<int32_t> nearestIndexTable(int src, int dst) {
    std::vector<int32_t> table;
    if (src <= 0 || dst <= 0) return table;
    const uint32_t step = (static_cast<uint32_t>(src) << 16) / static_cast<uint32_t>(dst);
    uint32_t pos = step / 2;
    table.resize(static_cast<size_t>(dst));
    for (int i = 0; i < dst; ++i) {
        table[static_cast<size_t>(i)] = static_cast<int32_t>(pos >> 16);
        pos += step;
    }
    return table;
}

void NearestScaler::setSizes(int srcW, int srcH, int dstW, int dstH) {
    if (srcW == m_srcW && srcH == m_srcH && dstW == m_dstW && dstH == m_dstH) return;
    m_srcW = srcW;
    m_srcH = srcH;
    m_dstW = dstW;
    m_dstH = dstH;
    m_rowSource = nearestIndexTable(srcH, dstH);
    m_runs.clear();
    m_maxRun = 0;
    m_blockRuns = 0;
    m_identityColumns = false;
    const std::vector<int32_t> columns = nearestIndexTable(srcW, dstW);
    if (columns.empty() || m_rowSource.empty()) {
        m_rowSource.clear();
        return;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!m_runs.empty() && m_runs.back().src == columns[i]) {
            ++m_runs.back().len;
        } else {
            m_runs.push_back({columns[i], 1});
        }
    }
    // Runs are in order, so those whose block store fits are a prefix.
    int x = 0;
    for (const Run& r : m_runs) {
        m_maxRun = std::max(m_maxRun, static_cast<int>(r.len));
        if (x + kBlock <= dstW) ++m_blockRuns;
        x += r.len;
    }
    m_identityColumns = srcW == dstW;
    buildBlocks(columns);
}

void NearestScaler::buildBlocks(const std::vector<int32_t>& columns) {
    m_blockBase.clear();
    m_blockLanes.clear();
    if (m_srcW < kBlock || m_dstW < kBlock || m_identityColumns) return;
    const size_t blocks = (static_cast<size_t>(m_dstW) + kBlock - 1) / kBlock;
    for (size_t i = 0; i < blocks; ++i) {
        const size_t x = i + 1 < blocks ? kBlock * i : static_cast<size_t>(m_dstW) - kBlock;
        // Columns never decrease; loading no further than the row's last 8
        // pixels keeps the load inside the source row.
        const int32_t base = std::min(columns[x], m_srcW - kBlock);
        if (columns[x + kBlock - 1] - base >= kBlock) {
            m_blockBase.clear();
            m_blockLanes.clear();
            return;
        }
        m_blockBase.push_back(base);
        for (size_t k = 0; k < kBlock; ++k) m_blockLanes.push_back(columns[x + k] - base);
    }
}

void NearestScaler::scaleRow(const uint32_t* src, uint32_t* dst, uint32_t mask) const {
    if (m_identityColumns) {
        if (mask == 0xFFFFFFFFu) {
            std::memcpy(dst, src, static_cast<size_t>(m_dstW) * 4);
        } else {
            for (int x = 0; x < m_dstW; ++x) dst[x] = src[x] & mask;
        }
        return;
    }
#if VT_SCALE_AVX2
    if (m_vectorAllowed && !m_blockBase.empty() && cpuHasAvx2()) {
        scaleRowAvx2(src, dst, mask, m_blockBase.data(), m_blockLanes.data(), m_blockBase.size(), m_dstW);
        return;
    }
#endif
    size_t r = 0;
    uint32_t* d = dst;
    if (m_maxRun <= kBlock) {
        for (; r < m_blockRuns; ++r) {
            storeBlock(d, src[m_runs[r].src] & mask);
            d += m_runs[r].len;
        }
    }
    for (; r < m_runs.size(); ++r) {
        const uint32_t p = src[m_runs[r].src] & mask;
        for (int32_t k = 0; k < m_runs[r].len; ++k) *d++ = p;
    }
}

void NearestScaler::scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, uint32_t mask,
                          const uint8_t* rowWanted) const {
    if (!valid()) return;
    const size_t rowBytes = static_cast<size_t>(m_dstW) * 4;
    bool previousWritten = false;
    for (int y = 0; y < m_dstH; ++y) {
        if (rowWanted && !rowWanted[y]) {
            previousWritten = false;
            continue;
        }
        const int32_t sy = m_rowSource[static_cast<size_t>(y)];
        uint8_t* out = rowAt(dst, dstPitch, y);
        if (previousWritten && m_rowSource[static_cast<size_t>(y) - 1] == sy) {
            std::memcpy(out, out - dstPitch, rowBytes);
        } else {
            scaleRow(reinterpret_cast<const uint32_t*>(rowAt(src, srcPitch, sy)), reinterpret_cast<uint32_t*>(out),
                     mask);
        }
        previousWritten = true;
    }
}

}  // namespace vt
