// The song cursor of the MIDI synthesiser: which event is next, how many
// frames to render before it, and when the song ends or starts over. Pure
// bookkeeping; the synthesiser carries out each step.
#pragma once

#include <cstdint>

#include "Smf.h"

namespace vt {

// What the synthesiser does next.
struct SmfStep {
    enum Kind {
        Render,  // render `frames` frames (at least 1, at most the frames left)
        Apply,   // apply `event`, then ask again
        Rewind,  // the song starts over: reset every voice and channel
        End,     // the song is over: fill the rest with silence
    };
    Kind kind;
    uint32_t frames = 0;
    SmfEvent event{};
};

// Plays one song a number of times. The loop count is the number of repeats
// after the first pass: N > 0 plays the song N + 1 times, 0 once, and any
// negative count repeats it until another song or stop replaces it. A song
// of length zero plays once whatever the count, since repeating it would
// never advance the output.
class SmfSequencer {
public:
    void start(SmfSong song, int loopCount);
    // Forgets the song; next() then reports End.
    void clear();

    // The next step for an output buffer with `framesLeft` (> 0) frames still
    // to fill. Events due at the current frame come before any rendering, so
    // events of the same frame are applied together; a Render step stops
    // exactly at the next event's frame or the song's end.
    SmfStep next(uint32_t framesLeft);

    bool active() const { return active_; }
    // Frames rendered since the start of the current pass.
    uint64_t position() const { return position_; }
    // Repeats still to come after the current pass (negative: endless).
    int loopsLeft() const { return loopsLeft_; }

private:
    SmfSong song_;
    size_t cursor_ = 0;
    uint64_t position_ = 0;
    int loopsLeft_ = 0;
    bool active_ = false;
};

}  // namespace vt
