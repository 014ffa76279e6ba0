// libFuzzer target: arbitrary bytes as a Standard MIDI File through the
// parser, then the song walked by the sequencer as the music hook walks it.
//
// Oracle: a parsed song keeps its own promises (events in frame order, none
// after the song's end, only channel messages), and the sequencer plays it
// exactly twice with loop count 1 whatever the output buffer sizes: every
// event applied at its own frame, in order, each pass rendering exactly the
// song's length. A broken promise ends the run with abort(), which
// libFuzzer reports as a crash; the sanitizers catch the rest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "Smf.h"
#include "SmfSequencer.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

// Output buffer sizes the walk cycles through: single frames, FluidSynth's
// block, a mixer buffer, and one large enough for any song.
constexpr uint32_t kBuffers[] = {1, 64, 1024, 0x7FFFFFFF};

void walk(const vt::SmfSong& song, uint32_t seed) {
    vt::SmfSequencer seq;
    seq.start(song, 1);
    size_t applied = 0, rewinds = 0;
    uint64_t rendered = 0;
    // Small buffers only while the song is short enough to walk that way.
    const bool small = song.endFrame < (uint64_t(1) << 16);
    for (uint64_t steps = 0;; ++steps) {
        require(steps < 4 * (song.events.size() + 8) + 2 * (small ? song.endFrame + 8 : song.endFrame >> 30));
        uint32_t framesLeft = kBuffers[small ? (seed + steps) % 4 : 3];
        vt::SmfStep step = seq.next(framesLeft);
        switch (step.kind) {
        case vt::SmfStep::Render:
            require(step.frames >= 1 && step.frames <= framesLeft);
            rendered += step.frames;
            require(rendered == seq.position() && rendered <= song.endFrame);
            break;
        case vt::SmfStep::Apply: {
            const vt::SmfEvent& want = song.events.at(applied % song.events.size());
            require(step.event.frame == want.frame && step.event.status == want.status &&
                    step.event.data1 == want.data1 && step.event.data2 == want.data2);
            require(step.event.frame == seq.position());
            ++applied;
            break;
        }
        case vt::SmfStep::Rewind:
            require(rendered == song.endFrame && applied == song.events.size() && song.endFrame > 0);
            ++rewinds;
            rendered = 0;
            break;
        case vt::SmfStep::End: {
            const size_t passes = song.endFrame == 0 ? 1 : 2;
            require(rewinds == passes - 1 && applied == passes * song.events.size());
            require(rendered == song.endFrame && !seq.active());
            return;
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two rates: the usual one and an odd one, so rounding differs.
    for (int rate : {44100, 22051}) {
        std::optional<vt::SmfSong> song = vt::parseSmf(data, size, rate);
        if (!song) return 0;
        uint64_t last = 0;
        for (const vt::SmfEvent& e : song->events) {
            require(e.frame >= last && e.frame <= song->endFrame);
            require(e.status >= 0x80 && e.status <= 0xEF && e.data1 < 0x80 && e.data2 < 0x80);
            last = e.frame;
        }
        // Songs longer than a year of audio are parsed but not walked: even
        // the largest buffers would take millions of steps to reach the end.
        if (song->endFrame < (uint64_t(1) << 40)) walk(*song, uint32_t(size));
    }
    return 0;
}
