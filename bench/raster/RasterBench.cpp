// Rasteriser throughput against the memory system: fillRect, opaque and
// translucent drawImage and drawRGB over a 568 x 320 screen, each set beside
// memset or memcpy of the same bytes. The "vs_mem" counter is the ratio of
// the plain memory operation's CPU time to the primitive's (1 = as fast as
// memset/memcpy; the "/s" the library appends to it means nothing).
//
// Usage: vt_bench_raster [Google Benchmark options]   (scripts/bench-raster)
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "PixelBlocks.h"
#include "PixelSpans.h"
#include "Raster.h"

namespace {

constexpr int kW = 568, kH = 320;

struct Screen {
    std::vector<uint32_t> px = std::vector<uint32_t>(size_t(kW) * kH, 0xFF102030u);
    vt::PixelTarget target() { return {px.data(), kW, kH}; }
    vt::GfxState state() const {
        vt::GfxState s;
        s.cw = kW;
        s.ch = kH;
        s.color = 0xFF336699u;
        return s;
    }
};

// Source pixels: opaque, every pixel translucent (the worst case), or a
// sprite: a disc, transparent around it, opaque inside, with a two-pixel
// translucent rim.
enum class Alpha { Opaque, Translucent, Sprite };

std::vector<uint32_t> sourcePixels(int w, int h, Alpha kind) {
    std::mt19937 rng(7);
    std::vector<uint32_t> v(size_t(w) * h);
    const double r = std::min(w, h) / 2.0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t a = 255;
            if (kind == Alpha::Translucent) a = 1 + rng() % 254;
            if (kind == Alpha::Sprite) {
                const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0);
                a = d > r ? 0 : d > r - 2 ? 1 + rng() % 254 : 255;
            }
            v[size_t(y) * w + x] = (a << 24) | (rng() & 0xFFFFFFu);
        }
    }
    return v;
}

// CPU seconds of the calling thread. The benchmark library's own figures are
// CPU time too: on a shared machine wall time mostly measures the others.
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// CPU seconds per call of memset (copy false) or memcpy (copy true) of
// `bytes`, the best of many runs on buffers of that size.
double memSeconds(size_t bytes, bool copy) {
    std::vector<uint8_t> dst(bytes), src(bytes, 0x5A);
    double best = 1e9;
    for (int round = 0; round < 30; ++round) {
        const int reps = 50;
        const double t0 = cpuSeconds();
        for (int i = 0; i < reps; ++i) {
            if (copy)
                memcpy(dst.data(), src.data(), bytes);
            else
                memset(dst.data(), i, bytes);
            benchmark::ClobberMemory();
        }
        best = std::min(best, (cpuSeconds() - t0) / reps);
    }
    return best;
}

// Reports bytes written and the ratio to the memory operation.
void report(benchmark::State& state, size_t bytes, bool copy) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["vs_mem"] =
        benchmark::Counter(memSeconds(bytes, copy) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Memset(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        memset(s.px.data(), 0x33, s.px.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_Memset);

void BM_Memcpy(benchmark::State& state) {
    Screen s;
    std::vector<uint32_t> src(s.px.size(), 0x11223344u);
    for (auto _ : state) {
        memcpy(s.px.data(), src.data(), s.px.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_Memcpy);

// fillRect of a w x h rectangle (the whole screen, or a 16 x 16 tile).
void BM_FillRect(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    Screen s;
    const vt::GfxState g = s.state();
    for (auto _ : state) {
        vt::fillRect(s.target(), g, 0, 0, w, h);
        benchmark::ClobberMemory();
    }
    report(state, size_t(w) * h * 4, false);
}
BENCHMARK(BM_FillRect)->Args({kW, kH})->Args({16, 16});

void drawImageBench(benchmark::State& state, Alpha kind) {
    const int w = int(state.range(0)), h = int(state.range(1));
    Screen s;
    const vt::GfxState g = s.state();
    const std::vector<uint32_t> src = sourcePixels(w, h, kind);
    const bool opaque = vt::spanOpaque(src.data(), src.size());  // what an image knows about itself
    for (auto _ : state) {
        vt::drawImage(s.target(), g, src.data(), w, h, 0, 0, vt::kAnchorLeft | vt::kAnchorTop, opaque);
        benchmark::ClobberMemory();
    }
    report(state, size_t(w) * h * 4, true);
}

void BM_DrawImageOpaque(benchmark::State& state) { drawImageBench(state, Alpha::Opaque); }
void BM_DrawImageTranslucent(benchmark::State& state) { drawImageBench(state, Alpha::Translucent); }
void BM_DrawImageSprite(benchmark::State& state) { drawImageBench(state, Alpha::Sprite); }
BENCHMARK(BM_DrawImageOpaque)->Args({kW, kH})->Args({16, 16});
BENCHMARK(BM_DrawImageTranslucent)->Args({kW, kH})->Args({16, 16});
BENCHMARK(BM_DrawImageSprite)->Args({kW, kH})->Args({16, 16});

// drawRGB of a whole screen of ints: opaque, or every pixel translucent with
// processAlpha.
void BM_DrawRgb(benchmark::State& state) {
    const bool processAlpha = state.range(0) != 0;
    Screen s;
    const vt::GfxState g = s.state();
    const std::vector<uint32_t> src = sourcePixels(kW, kH, processAlpha ? Alpha::Translucent : Alpha::Opaque);
    for (auto _ : state) {
        vt::drawRgb(s.target(), g, src.data(), 0, kW, 0, 0, kW, kH, processAlpha);
        benchmark::ClobberMemory();
    }
    report(state, size_t(kW) * kH * 4, true);
}
BENCHMARK(BM_DrawRgb)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
