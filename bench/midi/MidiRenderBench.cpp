// Benchmark of the MIDI synthesiser's rendering cost: builds a dense General
// MIDI song (fifteen melodic channels playing chords and fast runs over a
// drum kit) and times the music hook rendering it, in CPU seconds per second
// of music.
//
// Usage: vt_bench_midi [SECONDS]   (default 60 seconds of music)
// The hook is called directly, 1024 frames at a time as SDL2_mixer would,
// with no audio device open. CPU time is the whole process's (every
// thread), so any work FluidSynth hands to helper threads counts too.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MidiSynth.h"

namespace {

constexpr int kRate = 44100;       // the synthesiser's rate with no mixer open
constexpr int kCallbackFrames = 1024;
constexpr int kDivision = 480;     // ticks per quarter note
constexpr int kSixteenth = kDivision / 4;

// One track's events at absolute ticks, written out with delta times.
struct Event {
    uint32_t tick;
    std::vector<uint8_t> bytes;
};

void putVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(tmp[--n]);
}

void putBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void note(std::vector<Event>& ev, uint32_t tick, uint32_t length, int ch, int key, int vel) {
    ev.push_back({tick, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel)}});
    ev.push_back({tick + length, {uint8_t(0x80 | ch), uint8_t(key), 0}});
}

// Sixteen bars at 140 bpm (about 27 s), one track per channel.
std::vector<uint8_t> denseSong() {
    const uint32_t bars = 16, barTicks = 4 * kDivision;
    const int chord[][4] = {{0, 4, 7, 11}, {0, 3, 7, 10}, {0, 4, 7, 9}, {0, 5, 7, 10}};
    std::vector<std::vector<Event>> tracks(16);
    // Tempo on the first track.
    tracks[0].push_back({0, {0xFF, 0x51, 0x03, 0x06, 0x8A, 0x1B}});  // 428571 us: 140 bpm
    for (int ch = 0; ch < 16; ++ch) {
        std::vector<Event>& ev = tracks[ch];
        if (ch == 9) {
            for (uint32_t t = 0; t < bars * barTicks; t += kSixteenth) {
                note(ev, t, kSixteenth / 2, 9, (t / kSixteenth) % 2 ? 42 : 44, 90);  // hi-hats
                if (t % kDivision == 0) note(ev, t, kSixteenth, 9, (t / kDivision) % 2 ? 38 : 36, 120);
                if (t % barTicks == 0) note(ev, t, kDivision, 9, 49, 100);  // crash
            }
            continue;
        }
        ev.push_back({0, {uint8_t(0xC0 | ch), uint8_t((ch * 8 + 1) % 128)}});
        ev.push_back({0, {uint8_t(0xB0 | ch), 10, uint8_t(ch * 8)}});  // spread the pan
        const int base = 36 + 3 * ch;
        for (uint32_t bar = 0; bar < bars; ++bar) {
            const int* c = chord[(bar + ch) % 4];
            const int root = base + int(bar % 4) * 2;
            if (ch % 3 == 0) {
                // Held four-note chords, restruck every half bar.
                for (uint32_t half = 0; half < 2; ++half)
                    for (int k = 0; k < 4; ++k)
                        note(ev, bar * barTicks + half * 2 * kDivision, 2 * kDivision - 10, ch, root + c[k], 80);
            } else {
                // Sixteenth-note arpeggios, two notes at a time.
                for (uint32_t s = 0; s < 16; ++s) {
                    const uint32_t t = bar * barTicks + s * kSixteenth;
                    note(ev, t, kSixteenth, ch, root + c[s % 4] + 12 * int(s / 8), 70 + int(s % 4) * 10);
                    note(ev, t, kSixteenth, ch, root + c[(s + 2) % 4], 60);
                }
            }
        }
    }
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    putBig(out, 6, 4);
    putBig(out, 1, 2);
    putBig(out, uint32_t(tracks.size()), 2);
    putBig(out, kDivision, 2);
    for (std::vector<Event>& ev : tracks) {
        std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
        std::vector<uint8_t> body;
        uint32_t last = 0;
        for (const Event& e : ev) {
            putVarLen(body, e.tick - last);
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            last = e.tick;
        }
        putVarLen(body, bars * barTicks - last);
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        putBig(out, uint32_t(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: %s [SECONDS]\n", argv[0]);
        return 2;
    }
    const std::vector<uint8_t> song = denseSong();
    if (!vt::MidiSynth::play(song.data(), song.size(), -1)) {
        std::fprintf(stderr, "vt_bench_midi: the synthesiser did not start (no SoundFont?)\n");
        return 1;
    }
    std::vector<uint8_t> buffer(4 * kCallbackFrames);
    const long callbacks = long(seconds * kRate / kCallbackFrames);
    double worst = 0, peakLevel = 0;
    const double start = cpuSeconds();
    for (long i = 0; i < callbacks; ++i) {
        const double before = cpuSeconds();
        vt::audioCallback(nullptr, buffer.data(), int(buffer.size()));
        worst = std::max(worst, cpuSeconds() - before);
        const int16_t* s = reinterpret_cast<const int16_t*>(buffer.data());
        for (int k = 0; k < 2 * kCallbackFrames; ++k) peakLevel = std::max(peakLevel, double(std::abs(int(s[k]))));
    }
    const double cpu = cpuSeconds() - start;
    const double music = double(callbacks) * kCallbackFrames / kRate;
    const double callbackSeconds = double(kCallbackFrames) / kRate;
    vt::MidiSynth::shutdown();
    if (peakLevel == 0) {
        std::fprintf(stderr, "vt_bench_midi: the song rendered silent\n");
        return 1;
    }
    std::printf("song: %zu bytes, 16 channels; rendered %.1f s of music in %d-frame callbacks\n", song.size(), music,
                kCallbackFrames);
    std::printf("cpu seconds per second of music: %.4f\n", cpu / music);
    std::printf("slowest callback: %.2f ms of CPU for %.2f ms of audio (%.1f%%)\n", worst * 1e3,
                callbackSeconds * 1e3, 100.0 * worst / callbackSeconds);
    return 0;
}
