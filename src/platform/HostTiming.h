// The main thread's CPU time in the platform's per-frame calls (events,
// presentation, pacing), gathered only when the environment variable
// "VT_HOST_TIMING" is set, for benchmarks, and printed at shutdown.
#pragma once

#include <cstdint>

namespace vt {

enum class HostPhase { Events, Present, Pacer, Count };

// Adds the thread's CPU time from construction to destruction to a phase.
class HostTimer {
public:
    explicit HostTimer(HostPhase phase);
    ~HostTimer();
    HostTimer(const HostTimer&) = delete;
    HostTimer& operator=(const HostTimer&) = delete;

private:
    HostPhase m_phase;
    int64_t m_start = -1;  // -1: not measuring
};

// What one present did: drawn (else skipped as unchanged) and how many
// destination rows the host's own scaler wrote.
void noteHostFrame(bool drawn, int scaledRows);

// How far past the frame's end the pacer returned, in nanoseconds.
void notePacerLate(int64_t ns);

// Prints the totals per frame to standard error ("[Bench] ..." lines) when
// measuring, and starts over.
void reportHostTiming();

}  // namespace vt
