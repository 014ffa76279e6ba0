// Per-phase CPU time of the main thread, for the start-up benchmark.
#include "HostTiming.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vt {

namespace {

struct Totals {
    // One total for each HostPhase, indexed by its value; Count only sets the size.
    int64_t ns[static_cast<int>(HostPhase::Count)] = {};
    int64_t frames = 0, drawn = 0, scaledRows = 0;
    int64_t paced = 0, lateNs = 0, lateMaxNs = 0;
};

Totals s_totals;

bool measuring() {
    // The environment is read once, on the first call, and the answer is kept for the rest of the
    // run.
    static const bool on = std::getenv("VT_HOST_TIMING") != nullptr;
    return on;
}

int64_t threadCpuNs() {
    timespec ts{};
    // This is the CPU time of the calling thread, so time spent blocked or sleeping does not
    // count.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// With no frames the result is 0 instead of a division by zero; for example, 50,000,000 ns over
// 100 frames gives 0.5 ms.
double perFrameMs(int64_t ns, int64_t frames) { return frames > 0 ? ns / 1e6 / static_cast<double>(frames) : 0.0; }

}  // namespace

HostTimer::HostTimer(HostPhase phase) : m_phase(phase) {
    // m_start stays -1 when not measuring, so the destructor adds nothing.
    if (measuring()) m_start = threadCpuNs();
}

HostTimer::~HostTimer() {
    if (m_start >= 0) s_totals.ns[static_cast<int>(m_phase)] += threadCpuNs() - m_start;
}

void noteHostFrame(bool drawn, int scaledRows) {
    if (!measuring()) return;
    ++s_totals.frames;
    if (drawn) ++s_totals.drawn;
    s_totals.scaledRows += scaledRows;
}

void notePacerLate(int64_t ns) {
    if (!measuring()) return;
    ++s_totals.paced;
    s_totals.lateNs += ns;
    if (ns > s_totals.lateMaxNs) s_totals.lateMaxNs = ns;
}

void reportHostTiming() {
    // Nothing is printed when not measuring or when no frame was recorded.
    if (!measuring() || s_totals.frames == 0) return;
    const Totals& t = s_totals;
    const int64_t events = t.ns[static_cast<int>(HostPhase::Events)];
    const int64_t present = t.ns[static_cast<int>(HostPhase::Present)];
    const int64_t pacer = t.ns[static_cast<int>(HostPhase::Pacer)];
    fprintf(stderr, "[Bench] host CPU per frame: %.3f ms (events %.3f, present %.3f, pacer %.3f) over %lld frames\n",
            perFrameMs(events + present + pacer, t.frames), perFrameMs(events, t.frames),
            perFrameMs(present, t.frames), perFrameMs(pacer, t.frames), static_cast<long long>(t.frames));
    // The skipped count is frames minus drawn; rows scaled are averaged over drawn frames only.
    fprintf(stderr, "[Bench] frames drawn %lld, unchanged and skipped %lld, rows scaled per drawn frame %.1f\n",
            static_cast<long long>(t.drawn), static_cast<long long>(t.frames - t.drawn),
            t.drawn > 0 ? static_cast<double>(t.scaledRows) / static_cast<double>(t.drawn) : 0.0);
    if (t.paced > 0)
        fprintf(stderr, "[Bench] pacer returned late by %.1f us on average, %.1f us at most\n",
                static_cast<double>(t.lateNs) / 1e3 / static_cast<double>(t.paced),
                static_cast<double>(t.lateMaxNs) / 1e3);
    // The totals are cleared so that a later report covers only what came after this one.
    s_totals = Totals{};
}

}  // namespace vt
